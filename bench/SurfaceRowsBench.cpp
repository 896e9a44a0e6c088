// SPDX-License-Identifier: GPL-2.0-or-later
// A 4096 x 4096 file of A cos(B X) + C cos(D Y), the most samples a file holds: written by the
// writer (each X term once per row, each Y term once per column) on one thread and on its own
// choice of threads, against evaluating the surface function for every sample on one thread with
// the bytes dropped; and a 2048 x 2048 file of the catalogue entry next to the typed formula
// A*cos(B*X)+C*cos(D*Y) that spells it, split into its X and Y parts (at most 1.3 times the
// entry's processor time). Compare processor times (perf stat -e task-clock, or the CPU column).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "BenchFolder.h"
#include "functions/FunctionTable.h"
#include "functions/ListFunctions.h"
#include "samplefile/SampleFileWriter.h"

namespace {

using namespace veltrana;

SampleRequest CosineSum() {
  SampleRequest q;
  q.Layout = Page::XYZ;
  q.FunctionIndex = 1;
  q.FunctionCoefficients = {Real6(1.0L), Real6(1.0L), Real6(1.0L), Real6(1.0L)};
  q.X = {Real6(0.0L), Real6(4094.0L), Real6(1.0L)};  // the loop runs one step past Max: 4096 rows
  q.Y = {Real6(0.0L), Real6(4095.0L), Real6(1.0L)};
  return q;
}

// The argument is the number of threads; 0 is the writer's own choice.
void BM_CosineSumFile(benchmark::State& state) {
  const bench::BenchFolder folder("veltrana-surface");
  const std::string path = folder.File("FN2001.rlt");
  const SampleRequest q = CosineSum();
  const unsigned threads = state.range(0) ? static_cast<unsigned>(state.range(0)) : SamplingThreads();
  state.counters["threads"] = threads;
  for (auto _ : state) WriteSampleFile(path, q, {.Threads = threads});
}
BENCHMARK(BM_CosineSumFile)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both cosines at every sample, as the writer evaluated them before.
void BM_CosineSumPerSample(benchmark::State& state) {
  const SampleRequest q = CosineSum();
  const SurfaceFunction f = SurfaceFunctionAt(q.FunctionIndex);
  for (auto _ : state) {
    std::uint8_t bytes[6];
    for (int i = 0; i < 4096; ++i) {
      const Real6 x(static_cast<Extended>(i));
      for (int j = 0; j < 4096; ++j) {
        f(q.FunctionCoefficients, x, Real6(static_cast<Extended>(j))).ToBytes(bytes);
        benchmark::DoNotOptimize(bytes);
      }
    }
  }
}
BENCHMARK(BM_CosineSumPerSample)->Unit(benchmark::kMillisecond)->UseRealTime();

// 2048 x 2048 samples of the entry "F=Acos(BX)+Ccos(DY)" or of the typed formula that spells it, on
// one thread.
SampleRequest CosineSum2048(bool typed) {
  SampleRequest q = CosineSum();
  q.X = {Real6(0.0L), Real6(2046.0L), Real6(1.0L)};
  q.Y = {Real6(0.0L), Real6(2047.0L), Real6(1.0L)};
  if (typed) {
    q.FunctionIndex = kSurfaceFormulaIndex;
    q.FunctionFormula = CompileFormula("A*cos(B*X)+C*cos(D*Y)", FormulaVariables::XY);
  }
  return q;
}

void WriteCosineSum2048(benchmark::State& state, bool typed) {
  const bench::BenchFolder folder("veltrana-surface");
  const std::string path = folder.File("FN2001.rlt");
  const SampleRequest q = CosineSum2048(typed);
  for (auto _ : state) WriteSampleFile(path, q, {.Threads = 1});
}
void BM_CatalogueCosineSum2048(benchmark::State& state) { WriteCosineSum2048(state, false); }
void BM_TypedCosineSum2048(benchmark::State& state) { WriteCosineSum2048(state, true); }
BENCHMARK(BM_CatalogueCosineSum2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedCosineSum2048)->Unit(benchmark::kMillisecond);

}  // namespace
