// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/CurvePlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "core/FloatOps.h"
#include "plot/Mapping.h"
#include "plot/RasterSurface.h"
#include "tests/support/RecordFiles.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

using test::TempFolder;
using test::WriteRecords;
using PixelMap = std::map<std::pair<int, int>, Color>;

constexpr Pane kWhole{0, 0, 585, 321};
const AxisRange kAxis{Real6(-3), Real6(3), Real6(1)};

// Every pixel that is not white.
PixelMap Drawn(const RasterSurface& s) {
  PixelMap m;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.GetPixel(x, y) != clWhite) m[{x, y}] = s.GetPixel(x, y);
  return m;
}

// Pixel of world (u, v) on the whole picture with the -3..3 axes.
std::pair<int, int> At(Extended u, Extended v) {
  const Mapping2D m = ComputeMapping2D(kWhole, kAxis, kAxis, AxisMargin);
  return {static_cast<int>(m.OriginX + Round(m.ScaleX * u)), static_cast<int>(m.OriginY - Round(m.ScaleY * v))};
}

class CurvePlotTest : public ::testing::Test {
 protected:
  RasterSurface Plot(const std::string& file, bool linking) {
    RasterSurface s(585, 321);
    SetupCanvas(s);
    PlotCurves(s, kWhole, file, kAxis, kAxis, linking, CurveColors);
    return s;
  }
  TempFolder dir_;
};

TEST_F(CurvePlotTest, TheTenColours) {
  EXPECT_EQ(CurveColors, (std::array<Color, 10>{0x0000FF, 0x008000, 0xFF0000, 0x800080, 0x808000, 0x808080,
                                                0x00FF00, 0xFFFF00, 0xFF00FF, 0x000080}));
}

// Two interleaved curves without linking: one pixel per sample, curve 0 red, curve 1 green; the
// look-ahead group after x = 2 is read but not drawn.
TEST_F(CurvePlotTest, TwoCurvesAsIsolatedPixels) {
  const std::string file = WriteRecords(dir_.File("two.rlt"), {-2, 2, 1, 1,                          //
                                                               0.5L, -0.5L, 1, -1, 1.5L, -1.5L, 2, -2,  //
                                                               2.5L, -2.5L, 9, 9});
  const RasterSurface s = Plot(file, false);
  PixelMap expected;
  for (int k = 0; k < 5; ++k) {
    expected[At(k - 2, 0.5L * (k + 1))] = clRed;
    expected[At(k - 2, -0.5L * (k + 1))] = clGreen;
  }
  EXPECT_EQ(Drawn(s), expected);
  EXPECT_EQ(s.Pen.Colour, clGreen);  // left at the last curve's colour
}

// With linking each curve is one polyline; LineTo leaves out the last point's pixel.
TEST_F(CurvePlotTest, LinkedCurvesAreSeparatePolylines) {
  const std::string file = WriteRecords(dir_.File("flat.rlt"), {-2, 2, 1, 1,  //
                                                                1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1});
  const RasterSurface s = Plot(file, true);
  PixelMap expected;
  const int left = At(-2, 0).first, right = At(2, 0).first;
  for (int x = left; x < right; ++x) {
    expected[{x, At(0, 1).second}] = clRed;
    expected[{x, At(0, -1).second}] = clGreen;
  }
  EXPECT_EQ(Drawn(s), expected);
}

// A sample outside the vertical range breaks the line: the segments to and from it end on the top
// edge, where the segment from (-1, 1) to (0, 10) crosses y = 3 (x = -7/9) and back at x = 7/9; no
// chord joins the two samples on either side.
TEST_F(CurvePlotTest, SkippedSampleBreaksTheLineAtTheEdge) {
  const std::string file = WriteRecords(dir_.File("gap.rlt"), {-1, 1, 1, 0, 1, 10, 1, 1});
  const RasterSurface s = Plot(file, true);
  EXPECT_EQ(s.GetPixel(At(-1, 1).first, At(-1, 1).second), clRed);
  EXPECT_EQ(s.GetPixel(At(-7 / 9.0L, 3).first, At(-7 / 9.0L, 3).second), clRed);
  EXPECT_EQ(s.GetPixel(At(7 / 9.0L, 3).first, At(7 / 9.0L, 3).second), clRed);
  for (int x = At(-0.5L, 0).first; x <= At(0.5L, 0).first; ++x) {
    EXPECT_EQ(s.GetPixel(x, At(0, 1).second), clWhite) << x;
    EXPECT_EQ(s.GetPixel(x, At(0, 3).second), clWhite) << x;
  }
  // Every drawn pixel lies on one of the two segments, below the top edge's row or on it.
  for (const auto& [p, colour] : Drawn(s)) EXPECT_GE(p.second, At(0, 3).second) << p.first;
  // Two separate polylines from the edge: the second starts with its edge pixel.
  EXPECT_EQ(s.PenX(), At(1, 1).first);
}

// A sine whose vertical range cuts off its crests: the curve runs up to the top edge and starts
// again there; nothing is drawn along the edge between, in either direction of the line.
TEST_F(CurvePlotTest, CutOffCrestsDrawNoChordAlongTheEdge) {
  std::vector<long double> records{-3, 3, 0.01L, 0};
  for (int k = 0; k <= 601; ++k) records.push_back(2.9L * std::sin(-3 + 0.01L * k));
  const AxisRange cut{Real6(-1), Real6(2), Real6(1)};
  RasterSurface t(585, 321);
  SetupCanvas(t);
  PlotCurves(t, kWhole, WriteRecords(dir_.File("crest.rlt"), records), kAxis, cut, true, CurveColors);
  const Mapping2D m = ComputeMapping2D(kWhole, kAxis, cut, AxisMargin);
  const int edge = static_cast<int>(m.OriginY - Round(m.ScaleY * 2.0L));
  auto column = [&](Extended u) { return static_cast<int>(m.OriginX + Round(m.ScaleX * u)); };
  // 2.9 sin x = 2 at x = 0.7610 and 2.3806: between them (with a margin of two pixels) the edge row
  // and the one below stay white; at the crossings the curve reaches the edge row.
  for (int x = column(0.7610L) + 2; x <= column(2.3806L) - 2; ++x) {
    EXPECT_EQ(t.GetPixel(x, edge), clWhite) << x;
    EXPECT_EQ(t.GetPixel(x, edge + 1), clWhite) << x;
  }
  EXPECT_EQ(t.GetPixel(column(0.7610L), edge), clRed);
  EXPECT_EQ(t.GetPixel(column(2.3806L), edge), clRed);
  // The troughs, below -1, are cut off too: nothing runs along the bottom edge either.
  const int low = static_cast<int>(m.OriginY - Round(m.ScaleY * -1.0L));
  for (int x = column(-2.7895L) + 2; x <= column(-0.3521L) - 2; ++x) EXPECT_EQ(t.GetPixel(x, low), clWhite) << x;
}

// The samples end after x = -1: the last value stands for the remaining positions.
TEST_F(CurvePlotTest, FileEndingEarlyDrawsAHorizontalRun) {
  const std::string file = WriteRecords(dir_.File("short.rlt"), {-2, 2, 1, 0, 1, 2});
  PixelMap dots;
  dots[At(-2, 1)] = clRed;
  for (int k = -1; k <= 2; ++k) dots[At(k, 2)] = clRed;
  EXPECT_EQ(Drawn(Plot(file, false)), dots);

  const RasterSurface linked = Plot(file, true);
  const int row = At(0, 2).second;
  for (int x = At(-1, 0).first; x < At(2, 0).first; ++x) EXPECT_EQ(linked.GetPixel(x, row), clRed) << x;
  EXPECT_EQ(linked.GetPixel(At(2, 0).first, row), clWhite);
}

TEST_F(CurvePlotTest, HeaderOnlyDrawsNothing) {
  const std::string file = WriteRecords(dir_.File("empty.rlt"), {-2, 2, 1, 1});
  EXPECT_TRUE(Drawn(Plot(file, true)).empty());
  // Two curves, samples for curve 0 only: curve 1 has no value to draw.
  const std::string half = WriteRecords(dir_.File("half.rlt"), {-2, 2, 1, 1, 1});
  PixelMap expected;
  for (int k = -2; k <= 2; ++k) expected[At(k, 1)] = clRed;
  EXPECT_EQ(Drawn(Plot(half, false)), expected);
}

TEST_F(CurvePlotTest, XminBeyondXmaxDrawsOnlyTheFirstSample) {
  const std::string file = WriteRecords(dir_.File("reversed.rlt"), {1, -1, 1, 0, 2, 3});
  EXPECT_EQ(Drawn(Plot(file, false)), (PixelMap{{At(1, 2), clRed}}));
}

TEST_F(CurvePlotTest, SamplesOutsideTheAxisRangesAreSkipped) {
  const std::string file = WriteRecords(dir_.File("wide.rlt"), {-5, 5, 1, 0, 0, 0, 0, 1, 1, 5, 1, 1, 0, 0, 0, 0});
  // x -3..3 lie on the axis; the sample 5 at x 0 lies above it.
  const PixelMap expected = {{At(-3, 0), clRed}, {At(-2, 1), clRed}, {At(-1, 1), clRed},
                             {At(1, 1), clRed},  {At(2, 1), clRed},  {At(3, 0), clRed}};
  EXPECT_EQ(Drawn(Plot(file, false)), expected);
}

TEST_F(CurvePlotTest, FailuresPropagate) {
  RasterSurface s(585, 321);
  auto message = [&](const std::string& file, const AxisRange& axis) {
    try {
      PlotCurves(s, kWhole, file, axis, kAxis, true, CurveColors);
    } catch (const Error& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message(dir_.File("missing.rlt"), kAxis), "File not found");
  EXPECT_EQ(message(WriteRecords(dir_.File("short.rlt"), {-2, 2, 1}), kAxis), "Read beyond end of file");
  const std::string eleven = WriteRecords(dir_.File("eleven.rlt"), {-2, 2, 1, 10, 1});
  EXPECT_EQ(message(eleven, kAxis), eleven + ": 11 curves; a file holds 1 to 10");
  const std::string fine = WriteRecords(dir_.File("fine.rlt"), {-2, 2, 1, 0, 1});
  EXPECT_EQ(message(fine, AxisRange{Real6(0), Real6(0), Real6(1)}), "Floating point division by zero");
  EXPECT_TRUE(Drawn(s).empty());
}

}  // namespace
}  // namespace veltrana

namespace veltrana {
namespace {

// A view narrower than a sample step: 2x + 0.3 sampled every 0.2 from 0 to 3 has no sample between
// 1.21 and 1.24; the line between its samples at 1.2 and 1.4 passes through the view and is drawn
// from where it enters the ranges to where it leaves them, both end pixels included.
TEST(CurvePlotThroughViewTest, TheSegmentBetweenTheSamplesEitherSideIsDrawnClipped) {
  TempFolder dir;
  std::vector<long double> records{0, 3, 0.2L, 0};
  Real6 x(0.0L);
  for (int k = 0; k <= 16; ++k, x = Real6(Extended(x) + Extended(Real6(0.2L)))) records.push_back(2 * Extended(x) + 0.3L);
  const std::string file = WriteRecords(dir.File("line.rlt"), records);
  const struct {
    const char* name;
    Extended x0, x1, y0, y1;
    bool linking, across;
    bool drawn;
    Extended u0, v0, u1, v1;  // the line's ends in the world, when drawn
  } cases[] = {
      {"through both sides", 1.21L, 1.24L, 2.7L, 2.8L, true, true, true, 1.21L, 2.72L, 1.24L, 2.78L},
      {"out through the top", 1.21L, 1.24L, 2.7L, 2.75L, true, true, true, 1.21L, 2.72L, 1.225L, 2.75L},
      {"in through the bottom", 1.21L, 1.24L, 2.75L, 2.8L, true, true, true, 1.225L, 2.75L, 1.24L, 2.78L},
      {"passing below", 1.21L, 1.24L, 2.9L, 3.0L, true, true, false, 0, 0, 0, 0},
      {"the dialog's axes", 1.21L, 1.24L, 2.7L, 2.8L, true, false, false, 0, 0, 0, 0},
      {"points, not linked", 1.21L, 1.24L, 2.7L, 2.8L, false, true, false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const AxisRange h{Real6(c.x0), Real6(c.x1), Real6(1)}, v{Real6(c.y0), Real6(c.y1), Real6(1)};
    RasterSurface s(585, 321);
    SetupCanvas(s);
    PlotCurves(s, kWhole, file, h, v, c.linking, CurveColors, c.across);
    RasterSurface expected(585, 321);
    SetupCanvas(expected);
    if (c.drawn) {
      const Mapping2D m = ComputeMapping2D(kWhole, h, v, AxisMargin);
      const auto px = [&](Extended u) { return m.OriginX + Round(m.ScaleX * u); };
      const auto py = [&](Extended w) { return m.OriginY - Round(m.ScaleY * w); };
      expected.Pen.Colour = clRed;
      expected.MoveTo(px(c.u0), py(c.v0));
      expected.SetPixel(px(c.u0), py(c.v0), clRed);
      expected.LineTo(px(c.u1), py(c.v1));
      expected.SetPixel(px(c.u1), py(c.v1), clRed);
    }
    EXPECT_EQ(Drawn(s), Drawn(expected)) << c.name;
    EXPECT_EQ(Drawn(s).empty(), !c.drawn) << c.name;
  }
}

}  // namespace
}  // namespace veltrana
