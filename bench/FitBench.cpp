// SPDX-License-Identifier: GPL-2.0-or-later
// A fit of five coefficients to 100000 measured points, a Gaussian on a linear background
// (FitBenchData.h), from a start off every coefficient: the fit alone, and the reading of the
// points' text beside it, the two parts of `veltrana-cli fit` on such a file.
#include <benchmark/benchmark.h>

#include "FitBenchData.h"
#include "fitting/Fit.h"
#include "functions/Formula.h"
#include "measured/MeasuredData.h"

namespace {

using namespace veltrana;

void BM_FitGaussianOnLine100k(benchmark::State& state) {
  const MeasuredData data = ParseMeasuredData(bench::FitBenchDataText(), "gaussian.dat", DataColumns{});
  FitRequest request{FitModel::OfFormula(CompileFormula(bench::kFitBenchFormula, FormulaVariables::X))};
  for (int i = 0; i < 5; ++i) request.Start[static_cast<std::size_t>(i)] = bench::kFitBenchStart[i];
  for (auto _ : state) {
    FitResult result = FitMeasuredData(request, data);
    benchmark::DoNotOptimize(result);
    state.counters["iterations"] = result.Iterations;
    state.counters["evaluations"] = result.Evaluations;
  }
}
BENCHMARK(BM_FitGaussianOnLine100k)->Unit(benchmark::kMillisecond);

void BM_ReadGaussianOnLine100k(benchmark::State& state) {
  const std::string text = bench::FitBenchDataText();
  for (auto _ : state) {
    MeasuredData data = ParseMeasuredData(text, "gaussian.dat", DataColumns{});
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_ReadGaussianOnLine100k)->Unit(benchmark::kMillisecond);

}  // namespace
