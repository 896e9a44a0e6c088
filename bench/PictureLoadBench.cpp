// SPDX-License-Identifier: GPL-2.0-or-later
// The costs the hostile picture tests bound, as figures: a run-length bitmap of 4096 x 4096 pixels
// with 64 MiB of runs past its first row's end (the test allows 2 s of processor time), and a
// bitmap of the largest size allowed. The tests bound processor time far above these, so that a
// loaded machine does not fail them; the figures themselves are watched here.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <fstream>
#include <string>

#include "BenchFolder.h"
#include "pictures/PictureLoader.h"

namespace {

using namespace veltrana;

void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// An 8-bit bitmap of a white and a red palette entry with the given pixel data and compression.
std::string Bitmap8(std::int32_t width, std::int32_t height, std::uint32_t compression, const std::string& data) {
  constexpr std::uint32_t kOffBits = 54 + 2 * 4;
  std::string b = "BM";
  Put32(b, kOffBits + static_cast<std::uint32_t>(data.size()));
  Put32(b, 0);
  Put32(b, kOffBits);
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(width));
  Put32(b, static_cast<std::uint32_t>(height));
  Put32(b, 1 | (8u << 16));  // one plane, 8 bits a pixel
  Put32(b, compression);
  Put32(b, static_cast<std::uint32_t>(data.size()));
  for (const std::uint32_t v : {3780u, 3780u, 2u, 0u, 0x00FFFFFFu, 0x00FF0000u}) Put32(b, v);
  return b + data;
}

// Runs of 255 red pixels for 64 MiB, all past the end of the first row, then the end of the bitmap.
std::string RunsPastTheRow() {
  std::string data;
  data.reserve((std::size_t{64} << 20) + 2);
  for (std::size_t i = 0; i + 2 <= (std::size_t{64} << 20); i += 2) data += "\xFF\x01";
  data += std::string("\x00\x01", 2);
  return Bitmap8(4096, 4096, 1, data);
}

void LoadOnce(benchmark::State& state, const std::string& name, const std::string& bytes) {
  const bench::BenchFolder folder("veltrana-picture-bench");
  const std::string path = folder.File(name);
  std::ofstream(path, std::ios::binary) << bytes;
  for (auto _ : state) benchmark::DoNotOptimize(LoadPicture(path));
}

void BM_RunsPastTheRow(benchmark::State& state) { LoadOnce(state, "runs.bmp", RunsPastTheRow()); }
BENCHMARK(BM_RunsPastTheRow)->Unit(benchmark::kMillisecond);

// 8192 x 4096 pixels, the pixel limit: what every kind may cost at most for its pixels alone.
void BM_LargestPlainBitmap(benchmark::State& state) {
  LoadOnce(state, "plain.bmp", Bitmap8(8192, 4096, 0, std::string(std::size_t{8192} * 4096, '\1')));
}
BENCHMARK(BM_LargestPlainBitmap)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
