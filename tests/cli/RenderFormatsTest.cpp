// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli render by output name: SVG drawings, PNG pictures drawn larger with --scale, and
// the names and scales it refuses.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <string>

#include "tests/support/RunCli.h"
#include "tests/support/RecordFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using veltrana::test::TempFolder;
using veltrana::test::WriteRecords;

veltrana::test::CliRun Render(const std::string& arguments) {
  return veltrana::test::RunCli("render " + arguments);
}

// Width and height from a PNG's header chunk.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& png) {
  auto big = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<std::uint8_t>(png.at(at + k));
    return v;
  };
  return {big(16), big(20)};
}

const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

class RenderFormatsTest : public ::testing::Test {
 protected:
  // The curve y = x at x = -2, -1, ..., 2 on the default axes.
  std::string Curve() { return WriteRecords(dir_.File("FN1001.rlt"), {-2, 2, 1, 0, -2, -1, 0, 1, 2, 3}); }
  TempFolder dir_;
};

// The drawing's segments run through the centres of the pixels the picture sets: world (1, 1) is
// pixel (382, 116), world (-1, -1) pixel (204, 206).
TEST_F(RenderFormatsTest, SvgDrawing) {
  const auto out = dir_.File("curve.svg");
  const auto r = Render(Curve() + " --page XY -o " + out);
  ASSERT_EQ(r.exitCode, 0) << r.Output();
  const std::string svg = veltrana::test::ReadBytes(out);
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\"", 0), 0u);
  EXPECT_NE(svg.find("viewBox=\"0 0 585 321\""), std::string::npos);
  EXPECT_NE(svg.find("stroke=\"#ff0000\""), std::string::npos);
  EXPECT_NE(svg.find("L204.5 206.5"), std::string::npos);
  EXPECT_NE(svg.find("L382.5 116.5"), std::string::npos);
  EXPECT_NE(svg.find(">-2.0</text>"), std::string::npos);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST_F(RenderFormatsTest, ScaledPngHasItsSize) {
  const std::string file = Curve();
  for (const int scale : {2, 5, 8}) {
    const auto out = dir_.File("s" + std::to_string(scale) + ".png");
    const auto r = Render(file + " --page XY --scale " + std::to_string(scale) + " -o " + out);
    ASSERT_EQ(r.exitCode, 0) << r.Output();
    const std::string png = veltrana::test::ReadBytes(out);
    ASSERT_EQ(png.substr(0, 8), kPngSignature);
    EXPECT_EQ(PngSize(png), std::make_pair(585u * scale, 321u * scale)) << scale;
  }
}

// A dense curve drawn larger: every curve pixel of the plain picture has curve pixels where it
// lands in the larger one (within one of its pixels), so nothing of the curve is lost on the way,
// whatever the locale.
TEST_F(RenderFormatsTest, ScaledPngDrawsWhatThePlainOneDraws) {
  ASSERT_EQ(veltrana::test::RunCli("sample --curve 6 --coef 1,1000 --sample-x -2,2,0.00004 -o " +
                                   dir_.File("dense.rlt"))
                .exitCode,
            0);
  const std::string file = dir_.File("dense.rlt");
  ASSERT_EQ(Render(file + " --page XY -o " + dir_.File("plain.png")).exitCode, 0);
  const QImage plain(QString::fromStdString(dir_.File("plain.png")));
  ASSERT_EQ(plain.size(), QSize(585, 321));
  const auto red = [](QRgb p) { return qRed(p) > 160 && qGreen(p) < 96 && qBlue(p) < 96; };
  for (const int scale : {2, 4}) {
    const auto out = dir_.File("x" + std::to_string(scale) + ".png");
    const auto r = Render(file + " --page XY --scale " + std::to_string(scale) + " -o " + out);
    ASSERT_EQ(r.exitCode, 0) << r.Output();
    EXPECT_EQ(r.err, "");  // no renderer's complaint about the drawing
    const QImage scaled(QString::fromStdString(out));
    ASSERT_EQ(scaled.size(), plain.size() * scale);
    int curve = 0, missing = 0;
    for (int y = 0; y < plain.height(); ++y)
      for (int x = 0; x < plain.width(); ++x) {
        if (!red(plain.pixel(x, y))) continue;
        ++curve;
        bool found = false;
        for (int v = (y - 1) * scale; v < (y + 2) * scale && !found; ++v)
          for (int u = (x - 1) * scale; u < (x + 2) * scale && !found; ++u)
            found = scaled.valid(u, v) && red(scaled.pixel(u, v));
        missing += !found;
      }
    EXPECT_GT(curve, 10000) << scale;
    EXPECT_EQ(missing, 0) << scale;
  }
}

// Scale 1 is the picture's own pixels, as without --scale; upper-case extensions count too.
TEST_F(RenderFormatsTest, ScaleOneIsThePicture) {
  const std::string file = Curve();
  ASSERT_EQ(Render(file + " --page XY -o " + dir_.File("plain.png")).exitCode, 0);
  ASSERT_EQ(Render(file + " --page XY --scale 1 -o " + dir_.File("one.png")).exitCode, 0);
  ASSERT_EQ(Render(file + " --page XY -o " + dir_.File("UPPER.PNG")).exitCode, 0);
  const std::string plain = veltrana::test::ReadBytes(dir_.File("plain.png"));
  ASSERT_EQ(plain.substr(0, 8), kPngSignature);
  EXPECT_EQ(PngSize(plain), std::make_pair(585u, 321u));
  EXPECT_EQ(veltrana::test::ReadBytes(dir_.File("one.png")), plain);
  EXPECT_EQ(veltrana::test::ReadBytes(dir_.File("UPPER.PNG")), plain);
}

TEST_F(RenderFormatsTest, UnknownNamesAndScalesAreUsageErrors) {
  const std::string file = Curve();
  const struct {
    const char* name;
    const char* options;
  } cases[] = {
      {"x.gif", ""},        {"x", ""},                {"x.png.", ""},         {"x.svg", "--scale 2"},
      {"x.bmp", "--scale 2"}, {"x.png", "--scale 0"}, {"x.png", "--scale 9"}, {"x.png", "--scale 1.5"},
      {"x.png", "--scale 2x"}, {"x.png", "--scale -1"}, {"x.png", "--scale ''"},
  };
  for (const auto& c : cases) {
    const auto out = dir_.File(c.name);
    const auto r = Render(file + " --page XY " + c.options + " -o " + out);
    EXPECT_EQ(r.exitCode, 2) << c.name << " " << c.options << ": " << r.Output();
    EXPECT_TRUE(veltrana::test::ReadBytes(out).empty()) << c.name;
  }
}

TEST_F(RenderFormatsTest, UnwritableOutputIsReported) {
  const std::string file = Curve();
  const struct {
    const char* options;
    const char* name;
  } cases[] = {{"", "x.svg"}, {"", "x.bmp"}, {"", "x.png"}, {"--scale 3", "x.png"}};
  for (const auto& c : cases) {
    const auto r = Render(file + " --page XY " + c.options + " -o " + dir_.File("missing/") + c.name);
    EXPECT_EQ(r.exitCode, 1) << c.name << " " << c.options;
    EXPECT_EQ(r.err, "veltrana-cli: " + dir_.File("missing/") + c.name + ": the folder " + dir_.File("missing") +
                         " does not exist: File not found\n")
        << c.name << " " << c.options;
  }
}

}  // namespace
