// A level region whose cells cover no pixel draws nothing and reads no sample, yet fails where the
// loop over the samples fails.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Errors.h"
#include "plot/LevelRegionPlot.h"
#include "plot/Mapping.h"
#include "plot/RasterSurface.h"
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

}  // namespace
}  // namespace veltrana
