// SPDX-License-Identifier: GPL-2.0-or-later
// The diagram as an SVG drawing against the same diagram drawn into the picture's pixels, for a
// 16-million-sample curve of sin(1000 x) and for ticks 1e-30 apart: the drawing's size (a counter)
// stays bounded by the picture, and its time is a small multiple of the picture's. Both run in
// turn in the same iteration, so the ratio is taken under the same conditions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchFolder.h"
#include "engine/DiagramSvg.h"
#include "engine/Parameters.h"
#include "engine/Pipeline.h"
#include "engine/SampleRequests.h"
#include "plot/Mapping.h"
#include "plot/RasterSurface.h"

namespace {

using namespace veltrana;

constexpr int kW = 585, kH = 321;

struct Case {
  double sampleStep, tickStep;
};

class Diagram {
 public:
  explicit Diagram(Case c) : folder_("veltrana-svg"), path_(folder_.File("FN1001.rlt")) {
    p_ = DefaultParameters();
    p_.ThePanes = ComputePanes(kW, kH);
    p_.CurveIndex = 6;  // A sin(B x + C)
    p_.CurveCoefficients = {Real6(1.0L), Real6(1000.0L), Real6(0.0L)};
    p_.SampleX.Del = Real6(static_cast<Extended>(c.sampleStep));
    p_.AxisX.Del = p_.AxisY.Del = Real6(static_cast<Extended>(c.tickStep));
    WriteSampleFile(Page::XY, path_, p_);
  }
  std::size_t Svg() const { return DrawDiagramSvg(kW, kH, Page::XY, p_, path_, FixedCellMeasure).size(); }
  void Pixels() const {
    RasterSurface s(kW, kH);
    SetupCanvas(s);
    RenderDiagram(s, Page::XY, path_, p_);
    benchmark::DoNotOptimize(s.GetPixel(0, 0));
  }

 private:
  bench::BenchFolder folder_;
  std::string path_;
  WorkingParameters p_;
};

void Run(benchmark::State& state, Case c) {
  const Diagram d(c);
  double svgSeconds = 0, pixelSeconds = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    bytes = d.Svg();
    const auto t1 = std::chrono::steady_clock::now();
    d.Pixels();
    const auto t2 = std::chrono::steady_clock::now();
    svgSeconds += std::chrono::duration<double>(t1 - t0).count();
    pixelSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["svg_bytes"] = static_cast<double>(bytes);
  state.counters["svg_over_pixels"] = svgSeconds / pixelSeconds;
}

void SixteenMillionSamples(benchmark::State& state) { Run(state, {0.000001, 1}); }
void TicksCloserThanAPixel(benchmark::State& state) { Run(state, {0.2, 1e-30}); }

BENCHMARK(SixteenMillionSamples)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TicksCloserThanAPixel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
