// SPDX-License-Identifier: GPL-2.0-or-later
// Encoding large pictures as PNG: the program's one encoder (its chosen compression level) against
// the encoder's own default level, on a 4000 x 4000 photograph-like picture and on the default
// diagram rendered at eight times its size. Each reports the encoded size; compare the times and
// sizes with `convert picture.bmp picture.png`, whose default output the chosen level matches.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <cmath>
#include <cstdint>
#include <string>

#include "BenchFolder.h"
#include "engine/DiagramExport.h"
#include "engine/DiagramSvg.h"
#include "engine/Parameters.h"
#include "engine/PictureSaver.h"
#include "engine/SampleRequests.h"
#include "plot/QtTextMeasure.h"

namespace {

using namespace veltrana;

// Smooth shading with a little noise, as a photograph has: neither flat nor random.
QImage Photograph() {
  QImage image(4000, 4000, QImage::Format_RGB32);
  std::uint32_t noise = 12345;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int n = static_cast<int>(noise >> 29);  // 0..7
      const double u = x / 400.0, v = y / 300.0;
      const int r = static_cast<int>(120 + 100 * std::sin(u) * std::cos(v)) + n;
      const int g = static_cast<int>(120 + 90 * std::sin(u + v)) + n;
      const int b = static_cast<int>(120 + 80 * std::cos(u * 0.7 - v)) + n;
      line[x] = qRgb(r, g, b);
    }
  }
  return image;
}

// The start-up diagram of one variable, rendered eight times as wide and high.
QImage LargeDiagram() {
  const bench::BenchFolder folder("veltrana-png");
  const std::string file = folder.File("FN1001.rlt");
  const WorkingParameters p = DefaultParameters();
  WriteSampleFile(Page::XY, file, p);
  return RenderDrawing(DrawDiagramSvg(585, 321, Page::XY, p, file, MeasureTextWithQt), 8);
}

const QImage& Picture(int which) {
  static const QImage photograph = Photograph();
  static const QImage diagram = LargeDiagram();
  return which == 0 ? photograph : diagram;
}

void Encode(benchmark::State& state, bool chosen) {
  const QImage& picture = Picture(static_cast<int>(state.range(0)));
  qsizetype size = 0;
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (chosen) {
      EncodeRaster(picture, buffer, "PNG");
    } else {
      QImageWriter writer(&buffer, "PNG");
      writer.write(picture);
    }
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}

// Argument 0: the photograph; 1: the diagram.
void BM_PngChosenLevel(benchmark::State& state) { Encode(state, true); }
BENCHMARK(BM_PngChosenLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PngDefaultLevel(benchmark::State& state) { Encode(state, false); }
BENCHMARK(BM_PngDefaultLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The diagram's text needs the toolkit's fonts, so the toolkit runs (offscreen unless told).
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
