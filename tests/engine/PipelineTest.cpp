// SPDX-License-Identifier: GPL-2.0-or-later
// The panes of the 585 x 321 picture and the pipeline's choice of coordinate systems and plots by
// page, view and the all-sections flag.
#include "engine/Pipeline.h"

#include <gtest/gtest.h>

#include "plot/RasterSurface.h"
#include "tests/support/RecordFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/support/GridFiles.h"

namespace veltrana {
namespace {

using test::Grid;
using test::TempFolder;
using test::WriteGrid;
using test::WriteRecords;

bool AnyPixel(const RasterSurface& s, int left, int top, int right, int bottom, Color c) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (s.GetPixel(x, y) == c) return true;
  return false;
}

TEST(PipelineTest, PanesOfTheMainWindowPicture) {
  const Panes p = ComputePanes(585, 321);
  EXPECT_EQ(p[1], (Pane{0, 0, 585, 321}));
  EXPECT_EQ(p[2], (Pane{0, 0, 246, 310}));
  EXPECT_EQ(p[3], (Pane{246, 0, 410, 155}));
  EXPECT_EQ(p[4], (Pane{410, 0, 574, 155}));
  EXPECT_EQ(p[5], (Pane{246, 155, 410, 310}));
  // (W - 10) / 7 and (H - 10) / 2 truncate: 16 and 5 for 124 x 21.
  EXPECT_EQ(ComputePanes(124, 21)[4], (Pane{80, 0, 112, 5}));
}

TEST(PipelineTest, StartedParametersAreTheMainWindowsAfterStart) {
  const WorkingParameters p = StartedParameters();
  EXPECT_EQ(p.ThePanes[1], (Pane{0, 0, 585, 321}));
  EXPECT_EQ(p.ThePanes[5], (Pane{246, 155, 410, 310}));
  EXPECT_EQ(p.SectionX.Value(), -2.0);
  EXPECT_EQ(p.SectionY.Value(), -2.0);
  EXPECT_EQ(p.SectionZ.Value(), 0.0);
  EXPECT_EQ(p.SampleX.Min.Value(), DefaultParameters().SampleX.Min.Value());
}

class PipelineFileTest : public ::testing::Test {
 protected:
  // z = y over -2..2 by 0.2 in both variables: the sections are a slope and a flat line, the level
  // region at 0 the upper half.
  std::string SlopeFile() {
    return WriteGrid(dir_.File("FN2001.rlt"), Grid{-2, 2, 0.2L, -2, 2, 0.2L}, [](int, int, auto, long double y) { return y; });
  }
  void Draw(Page page, const std::string& file) { RenderDiagram(s_, page, file, p_); }
  TempFolder dir_;
  WorkingParameters p_ = StartedParameters();
  RasterSurface s_{585, 321};
};

TEST_F(PipelineFileTest, AllSectionsLeavesTheLowerRightCornerWhite) {
  p_.AllSections = true;
  Draw(Page::XYZ, SlopeFile());
  for (int y = 155; y < 310; ++y)
    for (int x = 410; x < 574; ++x) ASSERT_EQ(s_.GetPixel(x, y), clWhite) << x << "," << y;
  EXPECT_TRUE(AnyPixel(s_, 0, 0, 246, 310, clRed));      // surface
  EXPECT_TRUE(AnyPixel(s_, 246, 0, 410, 155, clRed));    // Z(X)
  EXPECT_TRUE(AnyPixel(s_, 410, 0, 574, 155, clRed));    // Z(Y)
  EXPECT_TRUE(AnyPixel(s_, 246, 155, 410, 310, clSilver));  // level region
  EXPECT_FALSE(AnyPixel(s_, 246, 0, 585, 155, clSilver));
  // Z(X) at y = -2 is flat at z = -2, Z(Y) at x = -2 the slope through (1, 1): both panes map
  // 19 pixels per unit across and 8.75 up, with the origin 82 right and 77 down.
  EXPECT_EQ(s_.GetPixel(246 + 82, 77 + 18), clRed);
  EXPECT_EQ(s_.GetPixel(410 + 82 + 19, 77 - 9), clRed);
  EXPECT_EQ(s_.GetPixel(410 + 82 + 40, 77 + 18), clWhite);
  // The axes of the Z(Y) pane: inner rectangle 114 x 105, origin 25 + 57 right and 25 + 52 down.
  EXPECT_EQ(s_.GetPixel(410 + 25, 77), clBlack);
  EXPECT_EQ(s_.GetPixel(410 + 82, 25), clBlack);
}

// On the whole picture: view 2 is z against y at x = -2, so the slope z = y passes world (1, 1) of
// the Y-Z axes; view 3 is z against x at y = -2, the flat line z = -2; view 4 fills y >= 0.
struct ViewCase {
  int view;
  int x, y;
  Color colour;
};
class PipelineViewTest : public PipelineFileTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(PipelineViewTest, EachViewDrawsItsPlot) {
  const ViewCase& c = GetParam();
  p_.ViewMode = static_cast<std::uint8_t>(c.view);
  Draw(Page::XYZ, SlopeFile());
  EXPECT_EQ(s_.GetPixel(c.x, c.y), c.colour);
}

INSTANTIATE_TEST_SUITE_P(Views, PipelineViewTest,
                         ::testing::Values(ViewCase{2, 382, 138, clRed}, ViewCase{2, 382, 206, clWhite},
                                           ViewCase{3, 382, 206, clRed}, ViewCase{3, 382, 138, clWhite},
                                           ViewCase{4, 200, 100, clSilver}, ViewCase{4, 200, 250, clWhite},
                                           // view 1: (x, y, z) = (-2, -2, -2) on the 3-D axes
                                           ViewCase{1, 70, 251, clRed}));

TEST_F(PipelineFileTest, TwoCurvesInRedAndGreen) {
  const auto file = WriteRecords(dir_.File("FN1001.rlt"), {-2, 2, 1, 1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1});
  Draw(Page::XY, file);
  EXPECT_EQ(s_.GetPixel(293, 116), clRed);  // world (0, 1)
  EXPECT_EQ(s_.GetPixel(293, 206), clGreen);  // world (0, -1)
  EXPECT_EQ(s_.GetPixel(293, 161), clBlack);  // the origin
}

TEST_F(PipelineFileTest, TheCoordinateSystemStartsFromAWhitePicture) {
  s_.Brush.Colour = clBlack;
  s_.FillRect(0, 0, 585, 321);
  p_.ViewMode = 9;  // no view: cleared, nothing else
  DrawCoordinateSystem(s_, Page::XYZ, p_);
  EXPECT_FALSE(AnyPixel(s_, 0, 0, 585, 321, clBlack));
  EXPECT_EQ(s_.Brush.Colour, clWhite);
}

}  // namespace
}  // namespace veltrana
