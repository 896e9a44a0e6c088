// SPDX-License-Identifier: GPL-2.0-or-later
// A level region whose cells cover no pixel draws nothing and reads no sample, yet fails where the
// loop over the samples fails; rows outside the horizontal range are passed over, drawing exactly
// what the plain loop over every sample draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "plot/LevelRegionPlot.h"
#include "plot/Mapping.h"
#include "plot/RasterSurface.h"
#include "samplefile/LastValueReader.h"
#include "samplefile/SampleHeader.h"
#include "tests/support/GridFiles.h"
#include "tests/support/RecordFiles.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

constexpr Pane kWhole{0, 0, 585, 321};
AxisRange Axis(Extended min, Extended max) { return {Real6(min), Real6(max), Real6(1)}; }

std::size_t Silver(const RasterSurface& s) {
  return static_cast<std::size_t>(
      std::count(s.Bits(), s.Bits() + 585 * 321, RasterSurface::ToPixel(clSilver)));
}

TEST(LevelRegionSkipTest, CellsOfNoWidthOrHeightDrawNothing) {
  test::TempFolder dir;
  struct Case {
    const char* what;
    test::Grid grid;
    bool draws;
  };
  // On the -3..3 axes a step of 0.2 gives cells 18 x 10 pixels; 0.005 rounds the half width, or
  // the half height, to 0.
  const Case cases[] = {
      {"cells of 18 x 10 pixels", {-2, 2, 0.2L, -2, 2, 0.2L}, true},
      {"cells of no width", {-2, 2, 0.005L, -2, 2, 0.2L}, false},
      {"cells of no height", {-2, 2, 0.2L, -2, 2, 0.005L}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = test::WriteGrid(dir.File("grid.rlt"), c.grid, [](int, int, Extended, Extended) { return 1; });
    RasterSurface s(585, 321);
    SetupCanvas(s);
    PlotLevelRegion(s, kWhole, file, Axis(-3, 3), Axis(-3, 3), 0, clSilver);
    EXPECT_EQ(Silver(s) > 0, c.draws);
    EXPECT_EQ(s.Brush.Colour, clSilver);
  }
}

TEST(LevelRegionSkipTest, AnOverflowingAccumulationStillFails) {
  test::TempFolder dir;
  // y runs 1.6e38, 1.7e38 and then beyond the largest Real6; cells are no wider than 0.
  const std::string file =
      test::WriteRecords(dir.File("top.rlt"), {-2, 2, 0.005L, 1.6e38L, 1.7e38L, 1e37L, 1, 1, 1, 1});
  RasterSurface s(585, 321);
  SetupCanvas(s);
  EXPECT_THROW(PlotLevelRegion(s, kWhole, file, Axis(-3, 3), Axis(1e38L, 1.7e38L), 0, clSilver), FloatOverflow);
  EXPECT_EQ(Silver(s), 0u);
}

// The level region as the plain loop: every sample read in turn, every position accumulated.
void PlainLevelRegion(Surface& s, const Pane& pane, const std::string& fileName, const AxisRange& x,
                      const AxisRange& y, Extended z0, Color colour) {
  RecordReader reader(fileName);
  TwoVariableHeader f = ReadTwoVariableRecords(reader);
  if (!RangesOverlap(f.Xmin, f.Xmax, x.Min, x.Max) || !RangesOverlap(f.Ymin, f.Ymax, y.Min, y.Max)) return;
  s.Brush.Colour = colour;
  const Mapping2D m = ComputeMapping2D(pane, x, y, AxisMargin);
  const std::int64_t left = pane.Left + m.OriginX, top = pane.Top + m.OriginY;
  const std::int64_t a = Round(Extended(f.Xdel) * m.ScaleX * 0.5L);
  const std::int64_t b = Round(Extended(f.Ydel) * m.ScaleY * 0.5L);
  CountTwoVariableLines(reader, f);
  LastValueReader z(reader);
  z.Seek(SampleRecord(0, f.NY, 0));
  Real6 xi = f.Xmin;
  for (unsigned i = 0; i < f.NX; ++i) {
    Real6 yj = f.Ymin;
    for (unsigned j = 0; j < f.NY; ++j) {
      if (z.Next() && InRange(xi, x.Min, Extended(x.Max) + Extended(f.Xdel)) &&
          InRange(yj, y.Min, Extended(y.Max) + Extended(f.Ydel)) && z.Value() >= z0)
        FillCell(s, left + Round(m.ScaleX * Extended(xi)), top - Round(m.ScaleY * Extended(yj)), a, b);
      yj = Real6(Extended(yj) + Extended(f.Ydel));
    }
    xi = Real6(Extended(xi) + Extended(f.Xdel));
  }
}

TEST(LevelRegionSkipTest, RowsOutsideTheHorizontalRangeAsThePlainLoopDraws) {
  test::TempFolder dir;
  struct Case {
    const char* what;
    test::Grid grid;
    long long samples;  // written, -1 for all
    AxisRange x, y;
    Extended level;
  };
  // z grows with the row and falls with the column, so that every level cuts the grid differently.
  const auto z = [](int i, int j, Extended, Extended) { return i * 0.1L - j * 0.05L; };
  const test::Grid grid{0, 10, 0.1L, -1, 1, 0.1L};  // 101 rows of 21
  const Case cases[] = {
      {"a middle band of rows", grid, -1, Axis(4, 6), Axis(-1, 1), 5},
      {"the last rows", grid, -1, Axis(8.5L, 12), Axis(-1, 1), 9},
      {"the first rows", grid, -1, Axis(-2, 1), Axis(-1, 1), 0},
      {"the file ending in a passed row: its last value stands", grid, 30 * 21 + 7, Axis(4, 6), Axis(-1, 1), 2.5L},
      {"the file ending in the range", grid, 50 * 21 + 3, Axis(4, 6), Axis(-1, 1), 4.8L},
      {"a corner of the grid", grid, -1, Axis(7, 8), Axis(0, 0.5L), 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = test::WriteGrid(dir.File("grid.rlt"), c.grid, z, c.samples);
    RasterSurface plain(585, 321), passed(585, 321);
    SetupCanvas(plain);
    SetupCanvas(passed);
    PlainLevelRegion(plain, kWhole, file, c.x, c.y, c.level, clSilver);
    PlotLevelRegion(passed, kWhole, file, c.x, c.y, c.level, clSilver);
    EXPECT_GT(Silver(plain), 0u);
    EXPECT_TRUE(std::equal(plain.Bits(), plain.Bits() + 585 * 321, passed.Bits())) << "pixels differ";
  }
}

}  // namespace
}  // namespace veltrana
