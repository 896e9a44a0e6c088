// SPDX-License-Identifier: GPL-2.0-or-later
// Cost per sample of writing a sample file on 1, 2, 4 and all cores, next to evaluating and
// converting the same samples on one thread without any file: the ratio is what the threads bring.
// The largest file the writer accepts is written once by BM_LargestFile, for a look at the peak
// memory (/usr/bin/time -v ... --benchmark_filter=Largest).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/Parameters.h"
#include "engine/SampleRequests.h"
#include "functions/FunctionTable.h"

namespace {

using namespace veltrana;

// A sin(B x + C) (list position 6) from -125 to 125 by a typed step of 1e-4: 10 million samples.
WorkingParameters TenMillionSineSamples() {
  WorkingParameters p = DefaultParameters();
  p.CurveIndex = 6;
  p.CurveCoefficients = {Real6(1.0L), Real6(1.0L), Real6(0.0L)};
  p.SampleX = {Real6(-125.0L), Real6(125.0L), Real6(1e-4L)};
  return p;
}

std::string TempFile() {
  return (std::filesystem::temp_directory_path() / ("veltrana-bench-" + std::to_string(::getpid()) + ".rlt")).string();
}

void SetPerSample(benchmark::State& state, std::int64_t samples) {
  state.SetItemsProcessed(state.iterations() * samples);
  // Seconds per sample, shown with its SI prefix (ns).
  state.counters["per_sample"] = benchmark::Counter(
      static_cast<double>(samples), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::int64_t CountSamples(const WorkingParameters& p) {
  const Real6 step(p.SampleX.Del * 0.25L);
  std::int64_t n = 0;
  Real6 x = p.SampleX.Min;
  do {
    ++n;
    x = Real6(x + step);
  } while (x <= p.SampleX.Max + step);
  return n;
}

// The argument is the number of threads; 0 is the writer's own choice: every core this process may
// run on, or the plain loop on one or two.
void BM_WriteSampleFile(benchmark::State& state) {
  const WorkingParameters p = TenMillionSineSamples();
  const std::string path = TempFile();
  const unsigned threads = state.range(0) ? static_cast<unsigned>(state.range(0)) : SamplingThreads();
  state.counters["threads"] = threads;
  for (auto _ : state) WriteSampleFile(Page::XY, path, p, {.Threads = threads});
  std::filesystem::remove(path);
  SetPerSample(state, CountSamples(p));
}
BENCHMARK(BM_WriteSampleFile)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The writer's loop on one thread with the record bytes produced and dropped.
void BM_EvaluateAndConvert(benchmark::State& state) {
  const WorkingParameters p = TenMillionSineSamples();
  const CurveFunction f = CurveFunctionAt(p.CurveIndex);
  const Real6 step(p.SampleX.Del * 0.25L);
  const Extended limit = p.SampleX.Max + step;
  for (auto _ : state) {
    std::uint8_t bytes[6];
    Real6 x = p.SampleX.Min;
    do {
      f(p.CurveCoefficients, x).ToBytes(bytes);
      benchmark::DoNotOptimize(bytes);
      x = Real6(x + step);
    } while (x <= limit);
  }
  SetPerSample(state, CountSamples(p));
}
BENCHMARK(BM_EvaluateAndConvert)->Unit(benchmark::kMillisecond)->UseRealTime();

// 16777216 samples, the most a file holds: two variables, 4096 rows of 4096.
void BM_LargestFile(benchmark::State& state) {
  WorkingParameters p = DefaultParameters();
  p.SurfaceIndex = 1;  // A cos(B X) + C cos(D Y)
  p.SurfaceCoefficients = {Real6(1.0L), Real6(1.0L), Real6(1.0L), Real6(1.0L)};
  p.SampleX = {Real6(0.0L), Real6(4094.0L), Real6(1.0L)};  // the loop runs one step past Max
  p.SampleY = {Real6(0.0L), Real6(4095.0L), Real6(1.0L)};
  const std::string path = TempFile();
  for (auto _ : state) WriteSampleFile(Page::XYZ, path, p);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
  SetPerSample(state, 4096 * 4096);
}
BENCHMARK(BM_LargestFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
