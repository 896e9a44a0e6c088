// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing a 10-million-sample curve against one sequential read of the same file in large blocks,
// each record decoded exactly to a double: the ratio is what the plot adds to reading. Both run in
// turn in the same iteration, so the ratio is taken under the same conditions. The argument is B
// of sin(B x): 1 stays for hundreds of samples in a pixel, 1000 (a dense curve) changes row at
// nearly every sample, 100000 crosses the whole range at every sample (runs of ~18700 samples per
// pixel column).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "core/Real6.h"
#include "engine/Parameters.h"
#include "engine/SampleRequests.h"
#include "plot/CurvePlot.h"
#include "plot/Mapping.h"
#include "plot/RasterSurface.h"

namespace {

using namespace veltrana;

// A sin(B x) from -125 to 125 by a typed step of 1e-4: 10000001 samples, 60 MB.
class BigCurve {
 public:
  explicit BigCurve(long double b) : folder_("veltrana-curve"), path_(folder_.File("FN1001.rlt")) {
    WorkingParameters p = DefaultParameters();
    p.CurveIndex = 6;
    p.CurveCoefficients = {Real6(1.0L), Real6(b), Real6(0.0L)};
    p.SampleX = {Real6(-125.0L), Real6(125.0L), Real6(1e-4L)};
    WriteSampleFile(Page::XY, path_, p);
  }
  const std::string& Path() const { return path_; }

 private:
  bench::BenchFolder folder_;
  std::string path_;
};

const BigCurve& File(std::int64_t b = 1) {
  static const BigCurve slow(1.0L), dense(1000.0L), denser(100000.0L);
  return b == 100000 ? denser : b == 1000 ? dense : slow;
}

// Reads the whole file in 1 MiB blocks and decodes every record to its double.
double ReadAndDecode(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  std::vector<std::uint8_t> block((1 << 20) / 6 * 6);  // whole records
  double sum = 0;
  for (;;) {
    const ssize_t n = ::read(fd, block.data(), block.size());
    if (n < 0) std::abort();
    if (n == 0) break;
    for (ssize_t k = 0; k + 6 <= n; k += 6) sum += Real6::FromBytes(block.data() + k).Value();
  }
  ::close(fd);
  return sum;
}

void Plot(RasterSurface& s, const std::string& path) {
  const AxisRange x{Real6(-125.0L), Real6(125.0L), Real6(25.0L)};
  const AxisRange y{Real6(-1.5L), Real6(1.5L), Real6(0.5L)};
  PlotCurves(s, Pane{0, 0, 585, 321}, path, x, y, true, CurveColors);
}

void BM_ReadAndDecode(benchmark::State& state) {
  const std::string& path = File().Path();
  for (auto _ : state) benchmark::DoNotOptimize(ReadAndDecode(path));
}
BENCHMARK(BM_ReadAndDecode)->Unit(benchmark::kMillisecond);

void BM_PlotCurves(benchmark::State& state) {
  const std::string& path = File().Path();
  RasterSurface s(585, 321);
  SetupCanvas(s);
  for (auto _ : state) {
    Plot(s, path);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlotCurves)->Unit(benchmark::kMillisecond);

// Both in turn; the ratio must stay at most 3.
void BM_PlotOverRead(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string& path = File(state.range(0)).Path();
  RasterSurface s(585, 321);
  SetupCanvas(s);
  std::chrono::duration<double> read{}, plot{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(ReadAndDecode(path));
    const auto t1 = Clock::now();
    Plot(s, path);
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    read += t1 - t0;
    plot += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["read_ms"] = 1000 * read.count() / n;
  state.counters["plot_ms"] = 1000 * plot.count() / n;
  state.counters["ratio"] = plot.count() / read.count();
}
BENCHMARK(BM_PlotOverRead)->Arg(1)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
