// SPDX-License-Identifier: GPL-2.0-or-later
// The surface, the two sections and the level region on the whole 585 x 321 picture with the
// default axes (X and Y -3..3, Z -6..6), whose mappings put world 0 at pixel (293, 161).
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <set>

#include "core/Errors.h"
#include "plot/LevelRegionPlot.h"
#include "plot/Mapping.h"
#include "plot/SectionPlots.h"
#include "plot/SurfacePlot.h"
#include "tests/support/RecordFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/support/GridFiles.h"
#include "tests/plot/TraceSurface.h"

namespace veltrana {
namespace {

using test::Grid;
using test::Point;
using test::Polyline;
using test::TempFolder;
using test::TraceSurface;
using test::WriteGrid;
using test::WriteRecords;

constexpr Pane kWhole{0, 0, 585, 321};
AxisRange Axis(Extended min, Extended max, Extended del = 1) { return {Real6(min), Real6(max), Real6(del)}; }
const AxisRange kX = Axis(-3, 3), kY = Axis(-3, 3), kZ = Axis(-6, 6, 2);
const Grid kDefaultGrid{-2, 2, 0.2L, -2, 2, 0.2L};  // 21 x 21 samples

class SurfacePlotsTest : public ::testing::Test {
 protected:
  std::string File(const Grid& g, const std::function<long double(int, int, long double, long double)>& z,
                    long long limit = -1) {
    return WriteGrid(dir_.File("f" + std::to_string(++files_) + ".rlt"), g, z, limit);
  }
  TempFolder dir_;
  int files_ = 0;
  TraceSurface s_;
};

// z = 0 on every fourth row and column, far outside the value window elsewhere: each of the twelve
// lines finds its 21 points only on the rows and columns 0, 4, 8, 12, 16, 20.
TEST_F(SurfacePlotsTest, SurfaceLinesUseEveryFourthColumnAndRow) {
  const auto file = File(kDefaultGrid, [](int i, int j, auto, auto) { return i % 4 == 0 || j % 4 == 0 ? 0 : 100; });
  PlotSurface(s_, kWhole, file, kX, kY, kZ, clRed);
  EXPECT_EQ(s_.LineSizes(), std::vector<std::size_t>(12, 21));
  // (x, y, z) = (-2, -2, 0) starts both the first line of constant y and the first of constant x.
  EXPECT_EQ(s_.Lines()[0][0], Point(70, 206));
  EXPECT_EQ(s_.Lines()[6][0], Point(70, 206));
  EXPECT_EQ(s_.Pen.Colour, clRed);
  EXPECT_EQ(s_.GetPixel(70, 206), clRed);
}

// Lines of constant y at -4 (off the axis), -3, ..., 1 and of constant x at -2, -1.2, -0.4, 0.4,
// 1.2, 2 (rows 0, 1, 2, 2, 3, 4). Only z(1, 1) = 1 lies in the window: the line at y = 1 draws it
// at (405, 116); the line at x = 1.2 reads the same sample but draws it at its own x.
TEST_F(SurfacePlotsTest, TheUnitSampleLandsAt405And116) {
  const auto file = File({-2, 2, 1, -4, 1, 1}, [](int i, int j, auto, auto) { return i == 3 && j == 5 ? 1 : 100; });
  PlotSurface(s_, kWhole, file, kX, kY, kZ, clRed);
  EXPECT_EQ(s_.Lines(), (std::vector<Polyline>{{{405, 116}}, {{423, 116}}}));
}

// Each line is drawn at its own position, not at that of the sample row or column it reads: the
// line at y = -1.2 reads column 1 (y = -1), the line at x = 1.2 row 3 (x = 1).
TEST_F(SurfacePlotsTest, LinesAreDrawnAtTheirOwnPosition) {
  const auto file = File({-2, 2, 1, -2, 2, 1}, [](int i, int j, auto, auto) { return i == 3 && j == 1 ? 1 : 100; });
  PlotSurface(s_, kWhole, file, kX, kY, kZ, clRed);
  // 293 + Round(89.17 - 27.1), 161 - Round(22.58 - 27.1); 293 + Round(-22.58 + 107), 161 - Round(0).
  EXPECT_EQ(s_.Lines(), (std::vector<Polyline>{{{355, 166}}, {{377, 161}}}));
}

// The value window is [-6 + 1.5, 6 - 1.5]; one row whose lines of constant y use columns
// 0, 1, 2, 2, 3, 4 and whose six lines of constant x all read the whole row.
TEST_F(SurfacePlotsTest, ValueWindowIsHalfTheYMaximumInsideTheZAxis) {
  const long double z[] = {-4.5L, -4.6L, 4.5L, 4.6L, 0};
  const auto file = File({0, 0, 1, -2, 2, 1}, [&](int, int j, auto, auto) { return z[j]; });
  PlotSurface(s_, kWhole, file, kX, kY, kZ, clRed);
  EXPECT_EQ(s_.LineSizes(), (std::vector<std::size_t>{1, 1, 1, 1, 3, 3, 3, 3, 3, 3}));
}

TEST_F(SurfacePlotsTest, YMaximumAboveTwiceTheZMaximumEmptiesTheWindow) {
  const auto file = File(kDefaultGrid, [](int, int j, auto, auto) { return j % 2 ? 0.001L : 0; });
  PlotSurface(s_, kWhole, file, kX, kY, Axis(-1.4L, 1.4L), clRed);
  EXPECT_TRUE(s_.Lines().empty());
  // At exactly twice only z = 0 is drawn: the lines of constant y lie on even columns, the lines of
  // constant x find the 11 even columns of their row.
  PlotSurface(s_, kWhole, file, kX, kY, Axis(-1.5L, 1.5L), clRed);
  EXPECT_EQ(s_.LineSizes(), (std::vector<std::size_t>{21, 21, 21, 21, 21, 21, 11, 11, 11, 11, 11, 11}));
}

// A file y interval -5..5 under the Y axis -3..3: lines of constant y at -5, -3, -1, 1, 3, 5, of
// which the four from -3 to 3 are drawn; the lines of constant x draw y = -3 .. 4 (one step beyond).
TEST_F(SurfacePlotsTest, LinesOutsideTheSymmetricAxisAreSkipped) {
  const auto file = File({-2, 2, 1, -5, 5, 1}, [](auto...) { return 0; });
  PlotSurface(s_, kWhole, file, kX, kY, kZ, clRed);
  EXPECT_EQ(s_.LineSizes(), (std::vector<std::size_t>{5, 5, 5, 5, 8, 8, 8, 8, 8, 8}));
  // (x, y, z) = (-2, -3, 0): 293 + Round(-178.33 - 67.75), 161 + Round(67.75).
  EXPECT_EQ(s_.Lines()[0][0], Point(47, 229));
}

TEST_F(SurfacePlotsTest, AFileOutsideTheAxisRangeDrawsNothing) {
  const auto file = File({4, 6, 0.5L, -2, 2, 0.5L}, [](auto...) { return 0; });
  s_.Pen.Colour = clBlack;
  s_.Brush.Colour = clWhite;
  PlotSurface(s_, kWhole, file, kX, kY, kZ, clRed);
  PlotLevelRegion(s_, kWhole, file, kX, kY, -1, clSilver);
  EXPECT_TRUE(s_.Lines().empty());
  EXPECT_TRUE(s_.Rects().empty());
  EXPECT_EQ(s_.Pen.Colour, clBlack);  // a refused file sets no colour either
  EXPECT_EQ(s_.Brush.Colour, clWhite);
}

// One sample at the origin above the level: a cell 2 * Round(8.92) wide and 2 * Round(4.52) high.
TEST_F(SurfacePlotsTest, LevelCellIs18By10) {
  const auto file = File(kDefaultGrid, [](int i, int j, auto, auto) { return i == 10 && j == 10 ? 1 : 0; });
  PlotLevelRegion(s_, kWhole, file, kX, kY, 0.5L, clSilver);
  ASSERT_EQ(s_.Rects().size(), 1u);
  EXPECT_EQ(s_.Rects()[0], (std::array<std::int64_t, 4>{284, 156, 302, 166}));
  EXPECT_EQ(s_.GetPixel(284, 156), clSilver);
  EXPECT_EQ(s_.GetPixel(301, 165), clSilver);
  EXPECT_EQ(s_.GetPixel(302, 165), clWhite);
  EXPECT_EQ(s_.GetPixel(301, 166), clWhite);
  EXPECT_EQ(s_.Brush.Colour, clSilver);
}

// The level is compared in extended precision: one extended unit above a sample leaves it out.
TEST_F(SurfacePlotsTest, LevelIsComparedInExtendedPrecision) {
  const auto file = File({-2, 2, 1, -2, 2, 1}, [](int i, int j, auto, auto) { return i == 2 && j == 2 ? 1 : 0; });
  PlotLevelRegion(s_, kWhole, file, kX, kY, 1, clSilver);
  EXPECT_EQ(s_.Rects().size(), 1u);
  PlotLevelRegion(s_, kWhole, file, kX, kY, 1 + 0x1p-62L, clSilver);
  PlotLevelRegion(s_, kWhole, file, kX, kY, 0x1p-1074L / 4, clSilver);  // below the least double
  EXPECT_EQ(s_.Rects().size(), 2u);
}

// x and y from -5 to 5 by 1 under axes -3..3: the cells of x and y = -3 .. 4 (one step beyond).
TEST_F(SurfacePlotsTest, LevelBelowEverySampleFillsTheCellsWithinTheAxes) {
  const auto file = File({-5, 5, 1, -5, 5, 1}, [](int i, int j, auto, auto) { return i - j; });
  PlotLevelRegion(s_, kWhole, file, kX, kY, -11, clSilver);
  EXPECT_EQ(s_.Rects().size(), 64u);
  std::set<std::int64_t> columns, rows;
  for (const auto& r : s_.Rects()) {
    columns.insert(r[0]);
    rows.insert(r[1]);
    EXPECT_EQ(r[2] - r[0], 90);  // 2 * Round(44.58)
    EXPECT_EQ(r[3] - r[1], 46);  // 2 * Round(22.58)
  }
  EXPECT_EQ(columns.size(), 8u);
  EXPECT_EQ(rows.size(), 8u);
  PlotLevelRegion(s_, kWhole, file, kX, kY, 11, clSilver);
  EXPECT_EQ(s_.Rects().size(), 64u);
}

// A 5 x 5 grid that ends after 7 samples: the positions past the end take the seventh value.
TEST_F(SurfacePlotsTest, LevelRegionOfAFileThatEndsEarly) {
  for (const long double last : {1.0L, 0.0L}) {
    const auto file = File({-2, 2, 1, -2, 2, 1}, [&](int i, int j, auto, auto) { return i == 1 && j == 1 ? last : 1; }, 7);
    TraceSurface s;
    PlotLevelRegion(s, kWhole, file, kX, kY, 0.5L, clSilver);
    EXPECT_EQ(s.Rects().size(), last > 0.5L ? 25u : 6u) << last;
  }
}

// Row i holds z = (i - 10) / 2, column j z = (j - 10) / 2; a section drawn from row or column 11 is
// the horizontal line z = 0.5 at pixel row 161 - Round(11.29).
struct SectionCase {
  const char* name;
  bool atX;
  Extended value;
  std::int64_t row;  // pixel row of every point, or -1 when nothing is drawn
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.name; }
class SectionChoiceTest : public SurfacePlotsTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionChoiceTest, UsesTheNearestRowOrColumn) {
  const SectionCase& c = GetParam();
  const auto file = File(kDefaultGrid, [&](int i, int j, auto, auto) { return ((c.atX ? i : j) - 10) / 2.0L; });
  if (c.atX)
    PlotSectionAtX(s_, kWhole, file, kY, kZ, Real6(c.value), clRed);
  else
    PlotSectionAtY(s_, kWhole, file, kX, kZ, Real6(c.value), clRed);
  if (c.row < 0) {
    EXPECT_TRUE(s_.Lines().empty());
    return;
  }
  ASSERT_EQ(s_.LineSizes(), std::vector<std::size_t>{21});
  std::set<std::int64_t> rows;
  for (const Point& p : s_.Lines()[0]) rows.insert(p.second);
  EXPECT_EQ(rows, std::set<std::int64_t>{c.row});
  EXPECT_EQ(s_.Lines()[0].front().first, 115);  // the abscissa -2
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SectionChoiceTest,
    ::testing::Values(SectionCase{"AtX015UsesRow11", true, 0.15L, 150}, SectionCase{"AtXmaxUsesTheLastRow", true, 2, 48},
                      SectionCase{"AtXminUsesRow0", true, -2, 274},
                      SectionCase{"AtXJustAboveXmaxDrawsNothing", true, 2.0001L, -1},
                      SectionCase{"AtXJustBelowXminDrawsNothing", true, -2.0001L, -1},
                      SectionCase{"AtY015UsesColumn11", false, 0.15L, 150},
                      SectionCase{"AtYmaxUsesTheLastColumn", false, 2, 48},
                      SectionCase{"AtYJustAboveYmaxDrawsNothing", false, 2.0001L, -1}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Values that leave the vertical range and come back are joined across the gap.
TEST_F(SurfacePlotsTest, SectionJoinsAcrossAGap) {
  const auto file = File({-2, 2, 1, -2, 2, 1}, [](int, int j, auto, auto) { return j == 2 ? 7 : 1; });
  PlotSectionAtX(s_, kWhole, file, kY, kZ, 0, clRed);
  EXPECT_EQ(s_.LineSizes(), std::vector<std::size_t>{4});
  // The segment from (y, z) = (-1, 1) to (1, 1) runs through the skipped y = 0 at z = 1.
  EXPECT_EQ(s_.GetPixel(293, 138), clRed);
}

// The last row ends after two samples: the value 2 stands for the three positions after the end.
TEST_F(SurfacePlotsTest, AFileThatEndsEarlyRepeatsTheLastValue) {
  const auto file = File({-2, 2, 1, -2, 2, 1}, [](int, int j, auto, auto) { return j + 1; }, 22);
  PlotSectionAtX(s_, kWhole, file, kY, kZ, 2, clRed);
  ASSERT_EQ(s_.LineSizes(), std::vector<std::size_t>{5});
  const Polyline& l = s_.Lines()[0];
  EXPECT_EQ(l[1].second, 116);  // z = 2: 161 - Round(45.17)
  EXPECT_EQ(l[2].second, 116);
  EXPECT_EQ(l[4].second, 116);
  EXPECT_EQ(l[4].first, 471);   // y = 2
  // The column walk at y = 2 reads z = 5 in rows 0 to 3, then nothing more: 5 stays for row 4.
  PlotSectionAtY(s_, kWhole, file, kX, kZ, 2, clRed);
  ASSERT_EQ(s_.Lines().size(), 2u);
  EXPECT_EQ(s_.Lines()[1].back(), Point(471, 48));
}

// A file of two samples, z(0, 0) = 0 and z(0, 1) = 0.1: the lines of constant y on columns 2 to 4
// read nothing and draw the value that the line on column 1 read last, as do all lines of constant x.
TEST_F(SurfacePlotsTest, TheSurfaceCarriesTheLastValueAcrossLines) {
  const auto file = File({-2, 2, 1, -2, 2, 1}, [](int i, int j, auto, auto) { return (5 * i + j) / 10.0L; }, 2);
  PlotSurface(s_, kWhole, file, kX, kY, kZ, clRed);
  ASSERT_EQ(s_.LineSizes(), std::vector<std::size_t>(12, 5));
  EXPECT_EQ(s_.Lines()[0][0], Point(70, 206));   // (-2, -2, 0)
  EXPECT_EQ(s_.Lines()[2][0].second, 168);       // y = -0.4, z = 0.1: 161 - Round(2.26 - 9.03)
  EXPECT_EQ(s_.Lines()[5][4].second, 161 - 45 - 2);  // y = 2, z = 0.1
}

// A read that fails part-way ends the surface with what was drawn before it in the line order:
// here the file is cut to its header at the first point, so the first line of constant y stops
// where the reader has to fetch more of the file.
// A file cut short while it is drawn ends where it ends: the plot is that of a file written short
// from the start (here 100,000 bytes: the header, 16,660 samples and a piece of one more).
TEST_F(SurfacePlotsTest, ASurfaceWhoseFileShrinksPartWayDrawsAsAShortFile) {
  const Grid g{-2, 2, 0.02L, -2, 2, 0.02L};  // 201 x 201
  const auto z = [](int i, int j, auto, auto) { return (i - j) * 0.02L; };
  const auto file = File(g, z);
  struct CuttingSurface : TraceSurface {
    std::string path;
    void SetPixel(std::int64_t x, std::int64_t y, Color c) override {
      TraceSurface::SetPixel(x, y, c);
      if (!path.empty()) std::filesystem::resize_file(path, 100000);
      path.clear();
    }
  } cut;
  cut.path = file;
  TraceSurface whole, shortFile;
  PlotSurface(whole, kWhole, File(g, z), kX, kY, kZ, clRed);
  PlotSurface(shortFile, kWhole, File(g, z, 16660), kX, kY, kZ, clRed);
  PlotSurface(cut, kWhole, file, kX, kY, kZ, clRed);
  EXPECT_EQ(cut.Lines(), shortFile.Lines());
  EXPECT_NE(whole.Lines(), shortFile.Lines());
}

// Positions before any sample could be read draw nothing, in every view.
TEST_F(SurfacePlotsTest, AFileWithoutSamplesDrawsNothing) {
  const auto file = WriteRecords(dir_.File("header.rlt"), {-2, 2, 1, -2, 2, 1});
  PlotSurface(s_, kWhole, file, kX, kY, kZ, clRed);
  PlotSectionAtX(s_, kWhole, file, kY, kZ, 2, clRed);
  PlotSectionAtY(s_, kWhole, file, kX, kZ, 2, clRed);
  PlotLevelRegion(s_, kWhole, file, kX, kY, -100, clSilver);
  EXPECT_TRUE(s_.Lines().empty());
  EXPECT_TRUE(s_.Rects().empty());
}

// The counts are taken after the acceptance test and the mapping: a file that is not drawn cannot
// fail on a zero step, and one that is fails with the colour already set.
TEST_F(SurfacePlotsTest, StepsAreDividedOnlyForAFileThatIsDrawn) {
  const auto file = WriteRecords(dir_.File("nostep.rlt"), {4, 6, 0, 4, 6, 0, 1});
  s_.Pen.Colour = clBlack;
  PlotSurface(s_, kWhole, file, kX, kY, kZ, clRed);
  PlotSectionAtX(s_, kWhole, file, kY, kZ, 0, clRed);
  PlotSectionAtY(s_, kWhole, file, kX, kZ, 0, clRed);
  PlotLevelRegion(s_, kWhole, file, kX, kY, 0, clSilver);
  EXPECT_EQ(s_.Pen.Colour, clBlack);
  EXPECT_THROW(PlotSectionAtX(s_, kWhole, file, kY, kZ, 5, clRed), FloatZeroDivide);
  EXPECT_EQ(s_.Pen.Colour, clRed);
  EXPECT_TRUE(s_.Lines().empty());
}

TEST_F(SurfacePlotsTest, FailuresPropagate) {
  EXPECT_THROW(PlotSurface(s_, kWhole, dir_.File("missing.rlt"), kX, kY, kZ, clRed), FileNotFound);
  const auto shortHeader = WriteRecords(dir_.File("short.rlt"), {-2, 2, 1, -2, 2});
  EXPECT_THROW(PlotSectionAtX(s_, kWhole, shortHeader, kY, kZ, 0, clRed), ReadBeyondEnd);
  const auto file = File({-2, 2, 1, -2, 2, 1}, [](auto...) { return 0; });
  EXPECT_THROW(PlotSectionAtY(s_, kWhole, file, Axis(0, 0), kZ, 0, clRed), FloatZeroDivide);
  EXPECT_THROW(PlotSurface(s_, kWhole, file, kX, kY, Axis(0, 0), clRed), FloatZeroDivide);
  EXPECT_TRUE(s_.Lines().empty());
}

}  // namespace
}  // namespace veltrana
