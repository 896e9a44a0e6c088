// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/RasterSurface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace veltrana {
namespace {

using Pixels = std::set<std::pair<std::int64_t, std::int64_t>>;

// Checks the software surface pixel by pixel: colour layout, memory layout, copying, lines, filled
// rectangles and text cells. Most tests draw in one colour on a white picture, collect the pixels
// of that colour with PixelsOf, and compare the set with an expected one, so both missing and
// surplus pixels are caught. Lines and rectangles are also given ends far outside the picture, up
// to the 64-bit limits, where clipping must not alter the visible part.
Pixels PixelsOf(const RasterSurface& s, Color c) {
  Pixels p;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.GetPixel(x, y) == c) p.insert({x, y});
  return p;
}

TEST(RasterSurfaceTest, StartsWhiteAndConvertsColoursToTheRgb32Layout) {
  RasterSurface s(4, 3);
  EXPECT_EQ(s.GetPixel(3, 2), clWhite);
  EXPECT_EQ(s.Bits()[0], 0xFFFFFFFFu);
  s.SetPixel(1, 0, 0x00332211);  // $00BBGGRR: red 11, green 22, blue 33
  EXPECT_EQ(s.Bits()[1], 0xFF112233u);
  EXPECT_EQ(s.GetPixel(1, 0), 0x00332211u);
  // Writes outside the picture are ignored, and reads there return kNoColor instead of touching
  // memory.
  s.SetPixel(-1, 0, clBlack);
  s.SetPixel(4, 0, clBlack);
  s.SetPixel(0, 3, clBlack);
  EXPECT_EQ(PixelsOf(s, clBlack).size(), 0u);
  EXPECT_EQ(s.GetPixel(-1, 0), kNoColor);
  EXPECT_EQ(s.GetPixel(0, 3), kNoColor);
}

TEST(RasterSurfaceTest, ForeignPixelsKeepTheirRowPadding) {
  std::vector<std::uint32_t> buffer(4 * 4, 0xFFFFFFFFu);  // 4 rows of 3 pixels, 4 per row in memory
  // The last argument is the row length in bytes: 4 pixels of 4 bytes make 16, although only 3
  // pixels per row belong to the picture.
  RasterSurface s(buffer.data(), 3, 4, 16);
  s.Brush.Colour = clBlack;
  s.FillRect(-5, -5, 100, 100);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(buffer[y * 4 + x], 0xFF000000u);
    // The fourth pixel of each row is padding and must survive even a fill that is clipped on all
    // sides.
    EXPECT_EQ(buffer[y * 4 + 3], 0xFFFFFFFFu);
  }
}

TEST(RasterSurfaceTest, CopiesOwnTheirPixels) {
  RasterSurface a(5, 5);
  a.SetPixel(1, 1, clRed);
  RasterSurface b(a);
  b.SetPixel(2, 2, clRed);
  // Covers assignment as well as the copy constructor. Drawing on one surface after each copy
  // shows whether the two share pixels: (3, 3) must not turn up in b.
  a = b;
  a.SetPixel(3, 3, clRed);
  EXPECT_EQ(PixelsOf(b, clRed), (Pixels{{1, 1}, {2, 2}}));
  EXPECT_EQ(PixelsOf(a, clRed), (Pixels{{1, 1}, {2, 2}, {3, 3}}));
}

TEST(RasterSurfaceTest, LineToLeavesOutItsEndPixelAndMovesThePen) {
  struct Case {
    std::int64_t x0, y0, x1, y1;
    Pixels expected;
  };
  const std::vector<Case> cases = {
      {2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
      {1, 5, 1, 1, {{1, 5}, {1, 4}, {1, 3}, {1, 2}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},  // halves go away from the start
      {5, 5, 5, 5, {}},
  };
  for (const Case& c : cases) {
    RasterSurface s(10, 10);
    s.Pen.Colour = clRed;
    s.MoveTo(c.x0, c.y0);
    s.LineTo(c.x1, c.y1);
    EXPECT_EQ(PixelsOf(s, clRed), c.expected) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    // The pen moves to the end point even when the line has length 0 and draws nothing.
    EXPECT_EQ(s.PenX(), c.x1);
    EXPECT_EQ(s.PenY(), c.y1);
  }
}

// A line drawn on a small surface equals the same window of a big surface that holds it whole.
TEST(RasterSurfaceTest, ClippingDoesNotChangeWhichPixelsAreSet) {
  // The window of 61 x 47 pixels at (570, 580) lies wholly inside the big picture, near its
  // middle, so many random lines cross its edges.
  constexpr int kBig = 1200, kW = 61, kH = 47, kOx = 570, kOy = 580;
  // A fixed seed repeats the same lines on each run, so a failure can be reproduced.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> coordinate(0, kBig - 1);
  for (int trial = 0; trial < 300; ++trial) {
    const int x0 = coordinate(random), y0 = coordinate(random);
    const int x1 = coordinate(random), y1 = coordinate(random);
    RasterSurface big(kBig, kBig), small(kW, kH);
    big.Pen.Colour = small.Pen.Colour = clBlue;
    big.MoveTo(x0, y0);
    big.LineTo(x1, y1);
    // Shifts the same line into window coordinates, which often puts its ends outside the small
    // surface.
    small.MoveTo(x0 - kOx, y0 - kOy);
    small.LineTo(x1 - kOx, y1 - kOy);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(small.GetPixel(x, y), big.GetPixel(x + kOx, y + kOy))
            << "line " << x0 << "," << y0 << " -> " << x1 << "," << y1 << " at " << x << "," << y;
  }
}

// Lines of slope p/q through the origin with ends K*q, K*p away from it: the pixels in the picture
// do not depend on K, so ends far beyond any picture give the same result as nearby ones.
TEST(RasterSurfaceTest, FarAwayEndsGiveTheUnclippedResult) {
  // Each pair is {p, q}, so q steps along x and p along y; {1, 0} is the vertical line.
  const std::vector<std::pair<std::int64_t, std::int64_t>> slopes = {{1, 2}, {2, 1}, {-1, 3}, {3, 7},
                                                                     {-5, 2}, {0, 1}, {1, 0}, {1, 1}};
  // 64 already puts both ends outside the 40 x 30 picture for each slope.
  constexpr std::int64_t kNear = 64;
  // With the largest factor, 7, an end at 7 * 2^60 still fits in 64 bits, but the distance between
  // the two ends, 14 * 2^60, exceeds the signed range. A larger power of two would overflow in the
  // test itself.
  for (const std::int64_t kFar : {std::int64_t{1'000'000'000'000'000}, std::int64_t{1} << 60}) {
    for (const auto& [p, q] : slopes) {
      RasterSurface nearby(40, 30), far(40, 30);
      nearby.Pen.Colour = far.Pen.Colour = clRed;
      nearby.MoveTo(-kNear * q, -kNear * p);
      nearby.LineTo(kNear * q, kNear * p);
      far.MoveTo(-kFar * q, -kFar * p);
      far.LineTo(kFar * q, kFar * p);
      const Pixels expected = PixelsOf(nearby, clRed);
      // Every line passes through (0, 0), so an empty set would mean that the comparison proves
      // nothing.
      EXPECT_FALSE(expected.empty());
      EXPECT_EQ(PixelsOf(far, clRed), expected) << "slope " << p << "/" << q << " far " << kFar;
    }
  }
  // The extreme 64-bit ends.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  RasterSurface s(20, 10);
  s.Pen.Colour = clRed;
  // The two ends are 2^64 - 1 apart, more than a signed 64-bit difference can hold.
  s.MoveTo(kMin, 7);
  s.LineTo(kMax, 7);
  s.MoveTo(4, kMax);
  s.LineTo(4, kMin);
  Pixels expected;
  for (int x = 0; x < 20; ++x) expected.insert({x, 7});
  for (int y = 0; y < 10; ++y) expected.insert({4, y});
  EXPECT_EQ(PixelsOf(s, clRed), expected);
  // Nothing of a line that passes beside the picture.
  RasterSurface beside(20, 10);
  beside.Pen.Colour = clRed;
  beside.MoveTo(kMin, kMin);
  beside.LineTo(kMax, kMin + 5);
  // The bounding box of this line overlaps the picture, so comparing boxes is not enough to reject
  // it.
  beside.MoveTo(-10, 9);
  beside.LineTo(29, -30);  // x + y = -1: just outside the top-left corner
  EXPECT_TRUE(PixelsOf(beside, clRed).empty());
}

TEST(RasterSurfaceTest, FillRectLeavesOutRightAndBottomAndClips) {
  RasterSurface s(8, 6);
  s.Brush.Colour = clGreen;
  s.FillRect(2, 1, 5, 3);
  Pixels expected;
  for (int y = 1; y < 3; ++y)
    for (int x = 2; x < 5; ++x) expected.insert({x, y});
  EXPECT_EQ(PixelsOf(s, clGreen), expected);

  RasterSurface t(8, 6);
  t.Brush.Colour = clGreen;
  t.FillRect(5, 1, 5, 3);  // empty
  // Reversed edges are not swapped; swapping them would fill columns 2..5 and rows 1..3.
  t.FillRect(6, 4, 2, 1);  // reversed
  EXPECT_TRUE(PixelsOf(t, clGreen).empty());
  // Only the right edge, 2, falls inside the picture, which leaves columns 0 and 1 over all 6
  // rows.
  t.FillRect(std::numeric_limits<std::int64_t>::min(), -3, 2, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(PixelsOf(t, clGreen).size(), 2u * 6u);
}

TEST(RasterSurfaceTest, TextOutRecordsTheCallAndFillsAFixedCellWithASolidBrush) {
  RasterSurface s(40, 20);
  s.Brush.Colour = clSilver;
  s.TextOut(3, 2, "-1.0");
  ASSERT_EQ(s.Texts().size(), 1u);
  EXPECT_EQ(s.Texts()[0].X, 3);
  EXPECT_EQ(s.Texts()[0].Y, 2);
  EXPECT_EQ(s.Texts()[0].Text, "-1.0");
  Pixels expected;
  for (int y = 2; y < 2 + kTextHeight; ++y)
    for (int x = 3; x < 3 + 4 * kTextCharWidth; ++x) expected.insert({x, y});
  // The whole cell is expected in the brush colour, so the text leaves no glyph pixels of another
  // colour in it. The cell size depends only on the number of characters, 4 here.
  EXPECT_EQ(PixelsOf(s, clSilver), expected);

  // With a clear brush the call is still recorded, but no cell is filled.
  s.Brush.Style = BrushStyle::Clear;
  s.Brush.Colour = clRed;
  s.TextOut(0, 0, "0");
  EXPECT_EQ(s.Texts().size(), 2u);
  EXPECT_TRUE(PixelsOf(s, clRed).empty());
}

}  // namespace
}  // namespace veltrana
