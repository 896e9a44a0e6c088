// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the fit benchmarks' measured points (FitBenchData.h) to standard output, for the
// comparison of whole fits by the script beside the benchmarks.
//   bench_fit_data > gaussian.dat
#include <cstdio>

#include "../FitBenchData.h"

int main() {
  const std::string text = veltrana::bench::FitBenchDataText();
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
