// Cost per sample of writing a sample file, next to evaluating and converting the same samples
// without any file: the difference is what buffering and the file layer add.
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

// A sine (list position 6) from -2 to 2 in one million steps of 4e-6 (a typed step of 1.6e-5).
WorkingParameters MillionSineSamples() {
  WorkingParameters p = DefaultParameters();
  p.CurveIndex = 6;
  p.SampleX.Del = Real6(1.6e-5L);
  return p;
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

void BM_WriteSampleFile(benchmark::State& state) {
  const WorkingParameters p = MillionSineSamples();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("veltrana-bench-" + std::to_string(::getpid()) + ".rlt")).string();
  for (auto _ : state) WriteSampleFile(Page::XY, path, p);
  std::filesystem::remove(path);
  SetPerSample(state, CountSamples(p));
}
BENCHMARK(BM_WriteSampleFile)->Unit(benchmark::kMillisecond);

// The writer's loop with the record bytes produced and dropped.
void BM_EvaluateAndConvert(benchmark::State& state) {
  const WorkingParameters p = MillionSineSamples();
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
BENCHMARK(BM_EvaluateAndConvert)->Unit(benchmark::kMillisecond);

}  // namespace
