// SPDX-License-Identifier: GPL-2.0-or-later
// The slowest search there is: a sign change across the pole of tan between 1 and 2 keeps
// |f(mid)| large, so the zero search runs all 10000 halvings. It should stay far below 0.1 s.
#include <benchmark/benchmark.h>

#include "analysis/Searches.h"
#include "functions/FunctionTable.h"

namespace {

using veltrana::Coefficients;
using veltrana::Real6;

void BM_FindZeroTangentPole(benchmark::State& state) {
  const veltrana::CurveFunction tan = veltrana::FunctionTable[7].Curve;
  Coefficients c{};
  c[0] = Real6(1.0L);  // A
  c[1] = Real6(1.0L);  // B; C stays 0
  const Real6 a(1.0L), b(2.0L), tolerance(0.01L);
  for (auto _ : state) {
    Real6 x;
    bool notFound = true;
    veltrana::FindZero(tan, c, a, b, tolerance, tolerance, x, notFound);
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(notFound);
  }
}
BENCHMARK(BM_FindZeroTangentPole)->Unit(benchmark::kMillisecond);

}  // namespace
