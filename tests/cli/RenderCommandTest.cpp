// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli render, run as a separate process: the picture's format and size, a curve and a
// surface sample where the mapping puts them, and the failures.
#include <gtest/gtest.h>

#include "tests/support/RunCli.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/RecordFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using veltrana::test::TempFolder;
using veltrana::test::WriteRecords;

using Outcome = veltrana::test::CliRun;

Outcome RunCli(const std::string& arguments) { return veltrana::test::RunCli("render " + arguments); }

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A bottom-up 24-bit Windows bitmap: its size and the pixels as 0xRRGGBB.
class Bitmap {
 public:
  explicit Bitmap(std::string bytes) : bytes_(std::move(bytes)) {}
  bool Valid() const { return bytes_.size() > 54 && bytes_.compare(0, 2, "BM") == 0; }
  std::int32_t Width() const { return Int(18, 4); }
  std::int32_t Height() const { return Int(22, 4); }
  int BitsPerPixel() const { return Int(28, 2); }
  std::uint32_t Pixel(int x, int y) const {
    const std::size_t stride = (static_cast<std::size_t>(Width()) * 3 + 3) / 4 * 4;
    const std::size_t at = Int(10, 4) + (Height() - 1 - y) * stride + x * 3;
    return Byte(at + 2) << 16 | Byte(at + 1) << 8 | Byte(at);
  }

 private:
  std::uint32_t Byte(std::size_t at) const { return static_cast<std::uint8_t>(bytes_.at(at)); }
  std::int32_t Int(std::size_t at, int size) const {
    std::uint32_t v = 0;
    for (int k = size - 1; k >= 0; --k) v = v << 8 | Byte(at + k);
    return static_cast<std::int32_t>(v);
  }
  std::string bytes_;
};

constexpr std::uint32_t kRed = 0xFF0000, kWhite = 0xFFFFFF;

class RenderCommandTest : public ::testing::Test {
 protected:
  TempFolder dir_;
};

// The curve y = x at x = -2, -1, ..., 2 on the default axes: world (1, 1) is pixel (382, 116).
TEST_F(RenderCommandTest, CurveOnTheDefaultAxes) {
  const auto file = WriteRecords(dir_.File("FN1001.rlt"), {-2, 2, 1, 0, -2, -1, 0, 1, 2, 3});
  const auto out = dir_.File("curve.bmp");
  const Outcome r = RunCli(file + " --page XY -o " + out);
  ASSERT_EQ(r.exitCode, 0) << r.Output();
  const Bitmap b(Contents(out));
  ASSERT_TRUE(b.Valid());
  EXPECT_EQ(b.Width(), 585);
  EXPECT_EQ(b.Height(), 321);
  EXPECT_EQ(b.BitsPerPixel(), 24);
  EXPECT_EQ(b.Pixel(382, 116), kRed);
  EXPECT_EQ(b.Pixel(204, 206), kRed);  // world (-1, -1)
  EXPECT_EQ(b.Pixel(382, 206), kWhite);
  EXPECT_EQ(b.Pixel(293, 100), 0x000000u);  // the vertical axis
}

// The surface view: the sample (-2, -2, 0) starts the first line at (70, 206); with the narrower
// Z axis of --axis-z the value window closes and nothing is drawn there.
TEST_F(RenderCommandTest, SurfaceViewAndAxisOption) {
  const auto file = WriteRecords(dir_.File("FN2001.rlt"), {-2, 2, 4, -2, 2, 4, 0, 0, 0, 0});
  const auto out = dir_.File("surface.bmp");
  Outcome r = RunCli(file + " --page XYZ --view 1 -o " + out);
  ASSERT_EQ(r.exitCode, 0) << r.Output();
  EXPECT_EQ(Bitmap(Contents(out)).Pixel(70, 206), kRed);
  r = RunCli(file + " --page XYZ --axis-z -1,1,1 -o " + out);
  ASSERT_EQ(r.exitCode, 0) << r.Output();
  EXPECT_EQ(Bitmap(Contents(out)).Pixel(70, 206), kWhite);  // AxisY.Max 3 > 2 * 1
}

// Two curves, y = x and y = -x: each in its colour, and a legend in the top right corner, with the
// names --legend gives; a file of one curve has no legend, whatever --legend says.
TEST_F(RenderCommandTest, SeveralCurvesWithTheirLegend) {
  const auto two = WriteRecords(dir_.File("two.rlt"), {-2, 2, 1, 1, -2, 2, -1, 1, 0, 0, 1, -1, 2, -2, 3, -3});
  const auto one = WriteRecords(dir_.File("one.rlt"), {-2, 2, 1, 0, -2, -1, 0, 1, 2, 3});
  const auto plain = dir_.File("plain.bmp"), named = dir_.File("named.bmp");
  ASSERT_EQ(RunCli(two + " --page XY -o " + plain).exitCode, 0);
  ASSERT_EQ(RunCli(two + " --page XY --legend 'rising;falling' -o " + named).exitCode, 0);
  const Bitmap b(Contents(plain));
  EXPECT_EQ(b.Pixel(382, 116), kRed);        // curve 0 at world (1, 1)
  EXPECT_EQ(b.Pixel(382, 206), 0x008000u);   // curve 1 at world (1, -1), clGreen
  // The legend's frame and its two coloured strokes.
  int black = 0, red = 0, green = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 470; x < 585; ++x) {
      const std::uint32_t p = b.Pixel(x, y);
      black += p == 0 ? 1 : 0;
      red += p == kRed ? 1 : 0;
      green += p == 0x008000u ? 1 : 0;
    }
  EXPECT_GT(black, 100);
  EXPECT_GE(red, 32);
  EXPECT_GE(green, 32);
  EXPECT_NE(Contents(named), Contents(plain));  // other names
  const auto onePlain = dir_.File("one.bmp"), oneNamed = dir_.File("one-named.bmp");
  ASSERT_EQ(RunCli(one + " --page XY -o " + onePlain).exitCode, 0);
  ASSERT_EQ(RunCli(one + " --page XY --legend 'ignored' -o " + oneNamed).exitCode, 0);
  EXPECT_EQ(Contents(oneNamed), Contents(onePlain));
  const Bitmap o(Contents(onePlain));
  for (int y = 0; y < 50; ++y)
    for (int x = 470; x < 585; ++x) ASSERT_EQ(o.Pixel(x, y), kWhite) << x << ", " << y;
}

// More names than the file has curves is a usage error that names both counts, and writes nothing;
// as many names as curves, or fewer, are drawn.
TEST_F(RenderCommandTest, MoreLegendNamesThanCurves) {
  const auto two = WriteRecords(dir_.File("two.rlt"), {-2, 2, 1, 1, -2, 2, -1, 1, 0, 0, 1, -1, 2, -2, 3, -3});
  const auto one = WriteRecords(dir_.File("one.rlt"), {-2, 2, 1, 0, -2, -1, 0, 1, 2, 3});
  const auto out = dir_.File("legend.bmp");
  const struct {
    std::string file, legend, message;
  } cases[] = {
      {two, "a;b;c", "veltrana-cli: --legend: 3 names for 2 curves in the file\n"},
      {one, "a;b", "veltrana-cli: --legend: 2 names for 1 curve in the file\n"},
      {two, ";;", "veltrana-cli: --legend: 3 names for 2 curves in the file\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = RunCli(c.file + " --page XY --legend '" + c.legend + "' -o " + out);
    EXPECT_EQ(r.exitCode, 2) << c.legend;
    EXPECT_EQ(r.Output().substr(0, c.message.size()), c.message) << r.Output();
    EXPECT_TRUE(Contents(out).empty()) << c.legend;
  }
  EXPECT_EQ(RunCli(two + " --page XY --legend 'a;b' -o " + out).exitCode, 0);
  EXPECT_EQ(RunCli(two + " --page XY --legend 'a' -o " + out).exitCode, 0);
}

std::string Repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Measured points with --data: a square in the colour after the curve's at each point, the
// columns a suffix chooses (a ':' before them belongs to the file's name), error bars on request.
// World (u, v) on the default axes is pixel (293 + Round(89.1667 u), 161 - Round(45.1667 v)).
TEST_F(RenderCommandTest, DataPointsAsMarkers) {
  const auto curve = WriteRecords(dir_.File("FN1001.rlt"), {-2, 2, 1, 0, -2, -1, 0, 1, 2, 3});
  {
    std::ofstream(dir_.File("pts:1.txt")) << "# x y s\n1 2 0.5\n";
    std::ofstream(dir_.File("pts:1,2,")) << "# x y s\n1 2 0.5\n";
  }
  const std::string points = dir_.File("pts:1.txt");
  constexpr std::uint32_t kGreen = 0x008000u;
  const struct {
    const char* name;
    std::string data;
    bool bars;
    int x, y;  // the point's pixel
  } cases[] = {
      {"a colon in the name", points, false, 382, 71},
      {"the columns turned round", points + ":2,1", false, 471, 116},
      {"error bars from column 3", points + ":1,2,3", true, 382, 71},
      {"a name ending as broken columns", dir_.File("pts:1,2,"), false, 382, 71},
  };
  for (const auto& c : cases) {
    const auto out = dir_.File("data.bmp");
    const Outcome r = RunCli(curve + " --page XY --data '" + c.data + "'" + (c.bars ? " --error-bars" : "") + " -o " + out);
    ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.Output();
    const Bitmap b(Contents(out));
    EXPECT_EQ(b.Pixel(c.x - 2, c.y - 2), kGreen) << c.name;
    EXPECT_EQ(b.Pixel(c.x + 2, c.y + 1), kGreen) << c.name;
    EXPECT_EQ(b.Pixel(c.x + 1, c.y + 1), kWhite) << c.name;  // inside the square
    // The bar reaches y + s = 2.5 (pixel 48) above the square, with its cross stroke.
    EXPECT_EQ(b.Pixel(c.x, c.y - 10), c.bars ? kGreen : kWhite) << c.name;
    EXPECT_EQ(b.Pixel(c.x + 2, 48), c.bars ? kGreen : kWhite) << c.name;
  }
  const auto out = dir_.File("none.bmp");
  const struct {
    const char* name;
    std::string arguments;
    int exitCode;
    std::string message = "";  // the start of what is said, when given
  } failures[] = {
      {"page XYZ", " --page XYZ --data " + dir_.File("pts:1.txt"), 2},
      {"column 0", " --page XY --data '" + points + ":0,1'", 2},
      {"bars without points", " --page XY --error-bars", 2},
      {"no such file", " --page XY --data " + dir_.File("missing.txt"), 1},
      {"no such column", " --page XY --data '" + points + ":1,5'", 1},
      {"eleven curves and data sets", " --page XY" + Repeated(" --data '" + points + "'", 10), 2,
       "veltrana-cli: --data: at most ten curves and data sets in all; '" + points + "' would be the 11th\n"},
      {"standard input twice", " --page XY --data - --data -", 2,
       "veltrana-cli: --data -: standard input can be read once only\n"},
      {"bars without deviations", " --page XY --data '" + points + ":1,2' --error-bars", 2,
       "veltrana-cli: --error-bars: no --data has a column S"},
      {"four columns", " --page XY --data '" + points + ":1,2,3,4'", 2,
       "veltrana-cli: --data: the columns ':1,2,3,4' are not :X,Y or :X,Y,S"},
      {"a comma too many", " --page XY --data '" + points + ":1,2,'", 2,
       "veltrana-cli: --data: the columns ':1,2,' are not"},
      {"no columns after the colon", " --page XY --data '" + points + ":'", 2,
       "veltrana-cli: --data: the columns ':' are not"},
  };
  for (const auto& f : failures) {
    const Outcome r = RunCli(curve + f.arguments + " -o " + out + " < /dev/null");
    EXPECT_EQ(r.exitCode, f.exitCode) << f.name << ": " << r.Output();
    EXPECT_EQ(r.Output().substr(0, f.message.size()), f.message) << f.name;
    EXPECT_TRUE(Contents(out).empty()) << f.name;
  }
  // The data file is named as every other file is.
  EXPECT_EQ(RunCli(curve + " --page XY --data " + dir_.File("missing.txt") + " -o " + out).Output(),
            "veltrana-cli: " + dir_.File("missing.txt") + ": File not found\n");
}

TEST_F(RenderCommandTest, PngWhenTheNameSaysSo) {
  const auto file = WriteRecords(dir_.File("FN2001.rlt"), {-2, 2, 1, -2, 2, 1, 1, 2, 3});
  const auto out = dir_.File("all.png");
  const Outcome r = RunCli(file + " --page XYZ --all-sections -o " + out);
  ASSERT_EQ(r.exitCode, 0) << r.Output();
  EXPECT_EQ(Contents(out).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(RenderCommandTest, Failures) {
  const auto out = dir_.File("none.bmp");
  Outcome r = RunCli(dir_.File("missing.rlt") + " --page XY -o " + out);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.Output(), "veltrana-cli: " + dir_.File("missing.rlt") + ": File not found\n");
  EXPECT_TRUE(Contents(out).empty());  // nothing written
  const auto file = WriteRecords(dir_.File("FN1001.rlt"), {-2, 2, 1, 0, 1});
  EXPECT_EQ(RunCli(file + " -o " + out).exitCode, 2);                    // no page
  EXPECT_EQ(RunCli(file + " --page XY").exitCode, 2);                     // no output
  EXPECT_EQ(RunCli(file + " --page XYZ --view 5 -o " + out).exitCode, 2);
  EXPECT_EQ(RunCli(file + " --page XY --axis-x 1,2 -o " + out).exitCode, 2);
  r = RunCli(file + " --page XY --axis-x 0,0,1 -o " + out);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.Output(), "veltrana-cli: Floating point division by zero\n");
}

// A picture that cannot be written fails with the words of a sample file that cannot be written.
TEST_F(RenderCommandTest, UnwritablePictureSaysWhatSampleSays) {
  const auto file = WriteRecords(dir_.File("FN1001.rlt"), {-2, 2, 1, 0, 1});
  const Outcome render = RunCli(file + " --page XY -o " + dir_.File("no-such-folder/x.bmp"));
  const Outcome sample = veltrana::test::RunCli("sample --curve 0 -o " + dir_.File("no-such-folder/x.rlt"));
  EXPECT_EQ(render.exitCode, 1);
  EXPECT_EQ(render.Output(), "veltrana-cli: " + dir_.File("no-such-folder/x.bmp") + ": the folder " +
                                 dir_.File("no-such-folder") + " does not exist: File not found\n");
  EXPECT_EQ(sample.Output(), "veltrana-cli: " + dir_.File("no-such-folder/x.rlt") + ": the folder " +
                                 dir_.File("no-such-folder") + " does not exist: File not found\n");
}

}  // namespace
