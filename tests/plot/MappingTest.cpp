// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/Mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/Errors.h"
#include "core/FloatOps.h"
#include "plot/RasterSurface.h"

namespace veltrana {
namespace {

// Checks the conversion between world coordinates and pixels against numbers worked out by hand,
// together with the small drawing helpers that plots build on. The expected origins combine the
// margin, the pane's inner size and rounding of halves to even, while the scales are compared
// after rounding to Real6. The drawing tests paint on a small RasterSurface and count pixels over
// the whole picture, so a stray pixel fails them as surely as one left out. Each test builds its
// own mapping or surface, so their order does not matter.
constexpr Pane kWhole{0, 0, 585, 321};

// The bounds are rounded to Real6 here, so a test that needs the bounds actually in use must read
// them back from the result instead of repeating its literals.
AxisRange Range(Extended min, Extended max, Extended del = 1) { return {Real6(min), Real6(max), Real6(del)}; }

TEST(MappingTest, WholePictureMapping2D) {
  const Mapping2D m = ComputeMapping2D(kWhole, Range(-3, 3), Range(-3, 3), AxisMargin);
  EXPECT_EQ(m.OriginX, 293);  // 25 + Round(267.5): the half goes to the even 268
  EXPECT_EQ(m.OriginY, 161);  // 25 + Round(135.5)
  EXPECT_EQ(m.ScaleX, Real6(535.0L / 6));
  // The direction of the Real6 rounding matters at the ends of the axis: 3 * ScaleX falls just
  // short of 267.5 and rounds to 267, whereas 3 * ScaleY lies just above 135.5 and rounds to 136.
  EXPECT_LT(Extended(m.ScaleX), 535.0L / 6);
  EXPECT_EQ(m.ScaleY, Real6(271.0L / 6));
  EXPECT_GT(Extended(m.ScaleY), 271.0L / 6);

  struct Case {
    Extended u, v;
    std::int64_t x, y;
  };
  // With the stored scales, u = 3 lands on 293 + 267 = 560 and u = -3 on 293 - 267 = 26, one pixel
  // inside the margin of 25. Vertically 161 - 136 = 25 and 161 + 136 = 297, as pixel rows grow
  // downwards while v grows upwards.
  for (const Case& c : std::vector<Case>{{1, 1, 382, 116}, {3, 3, 560, 25}, {-3, -3, 26, 297}, {0, 0, 293, 161}}) {
    EXPECT_EQ(kWhole.Left + m.OriginX + Round(m.ScaleX * c.u), c.x) << c.u;
    EXPECT_EQ(kWhole.Top + m.OriginY - Round(m.ScaleY * c.v), c.y) << c.v;
  }
  const Mapping2D z = ComputeMapping2D(kWhole, Range(-3, 3), Range(-6, 6), AxisMargin);
  EXPECT_EQ(z.ScaleY, Real6(271.0L / 12));
}

// ToPixel is the formula written out; ToWorld gives back, at every pixel ToPixel gives, a world
// point that ToPixel puts on that pixel again.
TEST(MappingTest, ToPixelAndToWorldRoundTrip) {
  struct Case {
    const char* name;
    Pane pane;
    AxisRange h, v;
  };
  const std::vector<Case> cases{
      {"whole picture", kWhole, Range(-3, 3), Range(-3, 3)},
      {"pane of the sections", Pane{246, 155, 410, 310}, Range(-3, 3), Range(-6, 6)},
      {"range without zero", kWhole, Range(1, 5), Range(-0.25, 7.5)},
      {"deep zoom", kWhole, Range(1.0000001L, 1.0000002L), Range(-1e-6L, 3e-6L)},
  };
  for (const Case& c : cases) {
    const Mapping2D m = ComputeMapping2D(c.pane, c.h, c.v, AxisMargin);
    EXPECT_EQ(m.Left, c.pane.Left) << c.name;
    EXPECT_EQ(m.Top, c.pane.Top) << c.name;
    // 0.125 is exact in binary, so t reaches 1 without drift and both ends of the ranges are among
    // the nine points tried.
    for (Extended t = 0; t <= 1; t += 0.125L) {
      const Extended u = c.h.Min + t * (Extended(c.h.Max) - c.h.Min);
      // v runs from the maximum down while u runs up, so the points follow the diagonal from the
      // top left corner to the bottom right.
      const Extended v = c.v.Max - t * (Extended(c.v.Max) - c.v.Min);
      const PixelPoint p = m.ToPixel(u, v);
      EXPECT_EQ(p.X, c.pane.Left + m.OriginX + Round(m.ScaleX * u)) << c.name;
      EXPECT_EQ(p.Y, c.pane.Top + m.OriginY - Round(m.ScaleY * v)) << c.name;
      const ExactPixel e = m.ToExactPixel(u, v);
      // Rounding to the nearest pixel moves a coordinate by at most half a pixel, provided both
      // functions start from the same whole-numbered origin.
      EXPECT_LE(std::fabs(e.X - p.X), 0.5L) << c.name;
      EXPECT_LE(std::fabs(e.Y - p.Y), 0.5L) << c.name;
      // The exact pixel maps back to the world point itself, the drawn pixel to one on it.
      const WorldXY back = m.ToWorld(e.X, e.Y);
      // The tolerance is relative for large coordinates and absolute near zero, where a purely
      // relative one would shrink to nothing.
      EXPECT_NEAR(static_cast<double>(back.U), static_cast<double>(u), 1e-9 * (std::fabs(static_cast<double>(u)) + 1))
          << c.name;
      EXPECT_NEAR(static_cast<double>(back.V), static_cast<double>(v), 1e-9 * (std::fabs(static_cast<double>(v)) + 1))
          << c.name;
      // w need not equal (u, v), since rounding to a pixel has lost the fraction; it only has to
      // fall on the same pixel again.
      const WorldXY w = m.ToWorld(p.X, p.Y);
      const PixelPoint again = m.ToPixel(w.U, w.V);
      EXPECT_EQ(again.X, p.X) << c.name;
      EXPECT_EQ(again.Y, p.Y) << c.name;
    }
  }
  // The worked example's points, through the value.
  const Mapping2D m = ComputeMapping2D(kWhole, Range(-3, 3), Range(-3, 3), AxisMargin);
  EXPECT_EQ(m.ToPixel(3, 3).X, 560);
  EXPECT_EQ(m.ToPixel(3, 3).Y, 25);
  EXPECT_EQ(m.ToWorld(293, 161).U, 0);
  EXPECT_EQ(m.ToWorld(293, 161).V, 0);
}

TEST(MappingTest, OriginOutsideThePaneForARangeWithoutZero) {
  const Mapping2D m = ComputeMapping2D(kWhole, Range(1, 5), Range(-3, 3), AxisMargin);
  // The scale is 535 / 4 = 133.75, so world 0 lies 134 pixels left of the inner edge. The ends of
  // the range still map to columns 25 and 560.
  EXPECT_EQ(m.OriginX, -109);  // 25 + Round(-133.75)
  EXPECT_EQ(m.OriginX + Round(m.ScaleX * 1), 25);
  EXPECT_EQ(m.OriginX + Round(m.ScaleX * 5), 560);
}

TEST(MappingTest, PaneOffsetsAndHalvesToEven) {
  // Inner width 10 over -1.5..2.5: -(-1.5)*10/4 = 3.75 -> 4; inner height 14 over -0.5..1.5:
  // 1.5*14/2 = 10.5 -> 10 (even).
  const Pane pane{100, 40, 160, 104};
  const Mapping2D m = ComputeMapping2D(pane, Range(-1.5, 2.5), Range(-0.5, 1.5), AxisMargin);
  // Origins are relative to the pane: 25 + 4 = 29, without the pane's Left of 100, which has to be
  // added to get a picture column.
  EXPECT_EQ(m.OriginX, 29);
  EXPECT_EQ(m.OriginY, 35);
  EXPECT_EQ(m.ScaleX, Real6(2.5L));
  EXPECT_EQ(m.ScaleY, Real6(7));
}

TEST(MappingTest, WholePictureMapping3D) {
  const Mapping3D m = ComputeMapping3D(kWhole, Range(-3, 3), Range(-3, 3), Range(-6, 6), AxisMargin);
  EXPECT_EQ(m.CentreX, 293);
  EXPECT_EQ(m.CentreY, 161);
  EXPECT_EQ(m.DepthLength, 68);  // Round(67.75)
  // The scales come from the unrounded lengths: 267.5 and 67.75 are divided here, not the rounded
  // 268 and 68.
  EXPECT_EQ(m.ScaleX, Real6(267.5L / 3));
  EXPECT_EQ(m.ScaleY, Real6(67.75L / 3));
  EXPECT_EQ(m.ScaleZ, Real6(135.5L / 6));
  // Only the maxima count.
  const Mapping3D n = ComputeMapping3D(kWhole, Range(1, 3), Range(2, 3), Range(5, 6), AxisMargin);
  EXPECT_EQ(n.ScaleX, m.ScaleX);
  EXPECT_EQ(n.CentreX, m.CentreX);
}

TEST(MappingTest, ZeroLengthRangeDividesByZero) {
  // Only FloatZeroDivide is caught, so an error of another type escapes the lambda and fails the
  // test.
  auto message = [](auto f) {
    try {
      f();
    } catch (const FloatZeroDivide& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  const std::string expected = "Floating point division by zero";
  // With both bounds 0 the numerator is 0 as well; 0 / 0 must be reported as a division by zero
  // too. The range 2..2 below covers a nonzero numerator.
  EXPECT_EQ(message([] { ComputeMapping2D(kWhole, Range(0, 0), Range(-3, 3), AxisMargin); }), expected);
  EXPECT_EQ(message([] { ComputeMapping2D(kWhole, Range(-3, 3), Range(0, 0), AxisMargin); }), expected);
  EXPECT_EQ(message([] { ComputeMapping2D(kWhole, Range(2, 2), Range(-3, 3), AxisMargin); }), expected);
  // This range has length 3, but the 3D scales divide by the maximum alone, so a maximum of 0 is
  // what fails.
  EXPECT_EQ(message([] { ComputeMapping3D(kWhole, Range(-3, 3), Range(-3, 0), Range(-6, 6), AxisMargin); }),
            expected);
  EXPECT_EQ(message([] { ComputeMapping3D(kWhole, Range(-3, 3), Range(-3, 3), Range(-6, 0), AxisMargin); }),
            expected);
}

TEST(MappingTest, InRangeAndRangesOverlap) {
  struct In {
    Extended v, lo, hi;
    bool expected;
  };
  // Both bounds belong to the range. With the bounds reversed nothing is in range, not even a
  // value equal to one of them.
  for (const In& c : std::vector<In>{{0, -1, 1, true}, {-1, -1, 1, true}, {1, -1, 1, true},
                                     {1.0000001L, -1, 1, false}, {-2, -1, 1, false}, {0, 1, -1, false},
                                     {1, 1, -1, false}, {-1, 1, -1, false}})
    EXPECT_EQ(InRange(c.v, c.lo, c.hi), c.expected) << c.v << " in " << c.lo << ".." << c.hi;

  struct Overlap {
    Extended aMin, aMax, bMin, bMax;
    bool expected;
  };
  // Ranges that merely touch, as -2..2 and 2..5 do, overlap. The cases also cover either range
  // containing the other and a gap on either side.
  for (const Overlap& c : std::vector<Overlap>{{-2, 2, 2, 5, true},
                                               {-2, 2, 2.1L, 5, false},
                                               {-1, 1, -3, 3, true},
                                               {-3, 3, -1, 1, true},
                                               {2, 5, -2, 2, true},
                                               {2.1L, 5, -2, 2, false},
                                               {-5, -3, -2, 2, false}})
    EXPECT_EQ(RangesOverlap(c.aMin, c.aMax, c.bMin, c.bMax), c.expected)
        << c.aMin << ".." << c.aMax << " / " << c.bMin << ".." << c.bMax;
}

int CountColour(const RasterSurface& s, Color c) {
  int n = 0;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) n += s.GetPixel(x, y) == c;
  return n;
}

TEST(MappingTest, PlotPointStartsWithOnePixelThenJoins) {
  RasterSurface s(20, 20);
  s.Pen.Colour = clRed;
  bool penDown = false;
  // penDown is passed by reference: the first call finds it false, sets a single pixel, moves the
  // pen there and turns it true, so that later calls draw lines from the pen's position.
  PlotPoint(s, 5, 6, penDown);
  EXPECT_TRUE(penDown);
  EXPECT_EQ(CountColour(s, clRed), 1);
  EXPECT_EQ(s.GetPixel(5, 6), clRed);
  EXPECT_EQ(s.PenX(), 5);
  EXPECT_EQ(s.PenY(), 6);
  PlotPoint(s, 5, 6, penDown);  // a segment of length 0
  EXPECT_EQ(CountColour(s, clRed), 1);
  // Pixel 5 is red already, so this segment adds three new pixels.
  PlotPoint(s, 9, 6, penDown);
  EXPECT_EQ(CountColour(s, clRed), 4);  // columns 5..8; the end pixel 9 waits for the next segment
  EXPECT_EQ(s.GetPixel(9, 6), clWhite);
}

TEST(MappingTest, FillCellCoversHalfSizesOnEachSide) {
  RasterSurface s(200, 100);
  s.Brush.Colour = clSilver;
  FillCell(s, 100, 50, 3, 2);
  // The cell is half-open: columns 100 - 3 to 100 + 3 and rows 50 - 2 to 50 + 2, without the right
  // and bottom edges, which makes 6 x 4 and not 7 x 5.
  EXPECT_EQ(CountColour(s, clSilver), 6 * 4);
  for (int y = 48; y <= 51; ++y)
    for (int x = 97; x <= 102; ++x) EXPECT_EQ(s.GetPixel(x, y), clSilver) << x << "," << y;
  // A half size of 0 leaves an empty rectangle whatever the other one is, so the count stays at
  // 24.
  FillCell(s, 10, 10, 0, 5);
  EXPECT_EQ(CountColour(s, clSilver), 24);
}

TEST(MappingTest, FillCellFarOutsideIsClippedNotWrapped) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct FarCell {
    std::int64_t x, y, a, b;
    int silver;  // pixels of the 200 x 100 picture covered
  };
  // Plain 64-bit sums would overflow here, which is undefined for signed integers in C++. In the
  // second case the right edge is kMin + 5 + kMax = 4, excluded from the fill, so columns 0 to 3
  // are covered.
  const FarCell cases[] = {
      {100, 50, kMax, kMax, 200 * 100},  // both far edges beyond the range
      {kMin + 5, 50, kMax, kMax, 4 * 100},  // left edge beyond, right edge at column 4
      {150, kMax - 1, 10, kMax, 20 * 100},  // bottom edge beyond, top edge above the picture
      {kMax, kMax, 1, 1, 0},  // wholly beyond the bottom right
  };
  for (const FarCell& c : cases) {
    RasterSurface s(200, 100);
    s.Brush.Colour = clSilver;
    FillCell(s, c.x, c.y, c.a, c.b);
    EXPECT_EQ(CountColour(s, clSilver), c.silver) << c.x << "," << c.y << " +-" << c.a << "," << c.b;
  }
}

TEST(MappingTest, SetupCanvasAndClearImage) {
  RasterSurface s(30, 20);
  s.Pen.Width = 3;
  s.Pen.Colour = clGreen;
  s.Brush.Style = BrushStyle::Clear;
  s.Brush.Colour = clRed;
  s.Font = FontState{"Other", 12};
  SetupCanvas(s);
  EXPECT_EQ(s.Pen.Width, 1);
  EXPECT_EQ(s.Pen.Style, PenStyle::Solid);
  EXPECT_EQ(s.Brush.Style, BrushStyle::Solid);
  EXPECT_EQ(s.Font.Name, "Arial");
  EXPECT_EQ(s.Font.Size, 8);
  EXPECT_EQ(s.Pen.Colour, clGreen);  // no colour is set
  EXPECT_EQ(s.Brush.Colour, clRed);
  // Fills the picture with the red brush first, so that ClearImage has something to clear.
  s.FillRect(0, 0, 30, 20);
  ClearImage(s);
  // ClearImage leaves the brush white, so a caller has to set its own colour again before filling.
  EXPECT_EQ(s.Brush.Colour, clWhite);
  EXPECT_EQ(CountColour(s, clWhite), 30 * 20);
}

}  // namespace
}  // namespace veltrana
