// SPDX-License-Identifier: GPL-2.0-or-later
// A redraw of a 2000 x 2000 two-variable file in the all-sections view against one sequential read
// of the same file. The column walks position the file once per sample, so the redraw stays within
// twice the read only if the reader serves strided positions without re-reading whole blocks.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "BenchFolder.h"
#include "engine/Parameters.h"
#include "core/PictureSize.h"
#include "engine/Pipeline.h"
#include "core/RecordFile.h"
#include "plot/Mapping.h"
#include "plot/RasterSurface.h"

namespace {

using namespace veltrana;

constexpr int kSide = 2000;

// The file is written once per run into a private temporary directory, removed at exit.
class BigFile {
 public:
  BigFile() : folder_("veltrana-redraw"), path_(folder_.File("FN2001.rlt")) {
    const Real6 min(-2.0L), max(2.0L), del(4.0L / (kSide - 1));
    RecordWriter w(path_);
    for (const Real6 v : {min, max, del, min, max, del}) w.Write(v);
    Real6 x = min;
    for (int i = 0; i < kSide; ++i) {
      Real6 y = min;
      for (int j = 0; j < kSide; ++j) {
        w.Write(Real6(Extended(x) * Extended(y) * 0.5L + std::sin(Extended(y))));
        y = Real6(Extended(y) + Extended(del));
      }
      x = Real6(Extended(x) + Extended(del));
    }
    w.Commit();
  }
  const std::string& Path() const { return path_; }

 private:
  bench::BenchFolder folder_;
  std::string path_;
};

const BigFile& File() {
  static const BigFile file;
  return file;
}

Extended SequentialRead(const std::string& path) {
  RecordReader r(path);
  Extended sum = 0;
  while (!r.Eof()) sum += r.Read();
  return sum;
}

void Redraw(RasterSurface& s, const WorkingParameters& p, const std::string& path) {
  RenderDiagram(s, Page::XYZ, path, p);
}

WorkingParameters AllSections() {
  WorkingParameters p = StartedParameters();
  p.AllSections = true;
  return p;
}

void BM_SequentialRead(benchmark::State& state) {
  const std::string& path = File().Path();
  for (auto _ : state) benchmark::DoNotOptimize(SequentialRead(path));
}
BENCHMARK(BM_SequentialRead)->Unit(benchmark::kMillisecond);

void BM_AllSectionsRedraw(benchmark::State& state) {
  const std::string& path = File().Path();
  const WorkingParameters p = AllSections();
  RasterSurface s(kPictureWidth, kPictureHeight);
  SetupCanvas(s);
  for (auto _ : state) {
    Redraw(s, p, path);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AllSectionsRedraw)->Unit(benchmark::kMillisecond);

// One view on the whole picture: the argument is the view. The level region's cells of this file
// cover no pixel, so view 4 costs about what its coordinate system does.
void BM_SingleViewRedraw(benchmark::State& state) {
  const std::string& path = File().Path();
  WorkingParameters p = StartedParameters();
  p.ViewMode = static_cast<std::uint8_t>(state.range(0));
  RasterSurface s(kPictureWidth, kPictureHeight);
  SetupCanvas(s);
  for (auto _ : state) {
    Redraw(s, p, path);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SingleViewRedraw)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// Both in turn, so that the ratio is taken under the same conditions; it must stay at most 2.
void BM_RedrawOverRead(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string& path = File().Path();
  const WorkingParameters p = AllSections();
  RasterSurface s(kPictureWidth, kPictureHeight);
  SetupCanvas(s);
  std::chrono::duration<double> read{}, redraw{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(SequentialRead(path));
    const auto t1 = Clock::now();
    Redraw(s, p, path);
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    read += t1 - t0;
    redraw += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["read_ms"] = 1000 * read.count() / n;
  state.counters["redraw_ms"] = 1000 * redraw.count() / n;
  state.counters["ratio"] = redraw.count() / read.count();
}
BENCHMARK(BM_RedrawOverRead)->Unit(benchmark::kMillisecond);

}  // namespace
