// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli render --view-x/--view-y, run as a separate process: a view of the whole axes is
// not the dialog's picture (its ticks are round), the SVG of a view is drawn from the same view,
// and malformed views are usage errors that name the option.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/RunCli.h"
#include "tests/support/TempFolder.h"

namespace {

using veltrana::test::RunCli;
using veltrana::test::TempFolder;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class RenderViewTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(RunCli("sample --curve 6 -o sine.rlt", dir_.Path().string()).exitCode, 0); }
  veltrana::test::CliRun Render(const std::string& arguments) {
    return RunCli("render sine.rlt --page XY " + arguments, dir_.Path().string());
  }
  std::string File(const std::string& name) const { return Contents(dir_.File(name)); }
  TempFolder dir_;
};

TEST_F(RenderViewTest, AViewDrawsItsOwnTicksAndTheSvgFollowsIt) {
  ASSERT_EQ(Render("-o plain.bmp").exitCode, 0);
  ASSERT_EQ(Render("--view-x=-3,3 --view-y=-3,3 -o view.bmp").exitCode, 0);
  ASSERT_EQ(Render("--view-x=0.5,2 --view-y=0.2,1.2 -o near.bmp").exitCode, 0);
  EXPECT_EQ(File("plain.bmp").size(), File("view.bmp").size());
  // The dialog's ticks read "1.0", the view's "1": the pictures differ.
  EXPECT_NE(File("plain.bmp"), File("view.bmp"));
  EXPECT_NE(File("view.bmp"), File("near.bmp"));
  ASSERT_EQ(Render("--view-x=0.5,2 --view-y=0.2,1.2 -o near.svg").exitCode, 0);
  const std::string svg = File("near.svg");
  EXPECT_NE(svg.find(">1.4<"), std::string::npos);
  EXPECT_NE(svg.find(">0.8<"), std::string::npos);
  // Only the Y range given: X stays the axis's own.
  ASSERT_EQ(Render("--view-y=-3,3 -o onlyy.bmp").exitCode, 0);
  EXPECT_EQ(File("onlyy.bmp"), File("view.bmp"));
}

// Pure red pixels of a 24-bit bitmap as render writes it: rows of blue, green, red bytes after the
// 54 header bytes, each row padded to four bytes.
int RedPixels(const std::string& bmp) {
  constexpr int kWidth = 585, kHeight = 321, kRow = (3 * kWidth + 3) / 4 * 4;
  int n = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t at = 54 + static_cast<std::size_t>(y) * kRow + 3 * static_cast<std::size_t>(x);
      n += bmp[at] == 0 && bmp[at + 1] == 0 && static_cast<unsigned char>(bmp[at + 2]) == 0xFF;
    }
  return n;
}

// No sample lies between 1.21 and 1.24: the view shows the line between the samples at 1.2 and
// 1.4 from the left edge to the right one, about a pixel a column; the dialog's axes of the same
// ranges draw no curve, as before.
TEST_F(RenderViewTest, AViewNarrowerThanAStepShowsTheLineThroughIt) {
  const std::string dir = dir_.Path().string();
  ASSERT_EQ(RunCli("sample --curve-formula 2*X+0.3 --sample-x 0,3,0.2 -o line.rlt", dir).exitCode, 0);
  ASSERT_EQ(RunCli("render line.rlt --page XY --view-x 1.21,1.24 --view-y 2.7,2.8 -o view.bmp", dir).exitCode, 0);
  const int red = RedPixels(File("view.bmp"));
  EXPECT_GE(red, 535);
  EXPECT_LE(red, 545);
  ASSERT_EQ(RunCli("render line.rlt --page XY --axis-x 1.21,1.24,1 --axis-y 2.7,2.8,1 -o axes.bmp", dir).exitCode, 0);
  EXPECT_EQ(RedPixels(File("axes.bmp")), 0);
}

TEST_F(RenderViewTest, MalformedViewsAreUsageErrors) {
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--view-x=1 -o x.bmp", "veltrana-cli: --view-x: expected MIN,MAX, not '1'\n"},
      {"--view-x=1,2,3 -o x.bmp", "veltrana-cli: --view-x: expected MIN,MAX, not '1,2,3'\n"},
      {"--view-y=2,2 -o x.bmp", "veltrana-cli: --view-y: MIN is not below MAX in '2,2'\n"},
      {"--view-y=3,-1 -o x.bmp", "veltrana-cli: --view-y: MIN is not below MAX in '3,-1'\n"},
  };
  for (const auto& c : cases) {
    const auto r = Render(c.arguments);
    EXPECT_EQ(r.exitCode, 2) << c.arguments;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.message) << c.arguments;
  }
  const auto surface = RunCli("render sine.rlt --page XYZ --view-x=-1,1 -o s.bmp", dir_.Path().string());
  EXPECT_EQ(surface.exitCode, 2);
  EXPECT_NE(surface.err.find("a view belongs to page XY"), std::string::npos) << surface.err;
}

}  // namespace
