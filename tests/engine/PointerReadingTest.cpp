// SPDX-License-Identifier: GPL-2.0-or-later
// The status line's reading under the mouse: world coordinates by pane and view, and the values of
// every curve at the sample nearest to the cursor's X, read from the file as the plot reads it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Parameters.h"
#include "engine/PointerReading.h"
#include "plot/Mapping.h"
#include "tests/support/RecordFiles.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

// The pixel of world (u, v) in the pane, as the plots map it.
std::pair<int, int> PixelOf(const Pane& pane, const AxisRange& h, const AxisRange& v, Extended u, Extended w) {
  const Mapping2D m = ComputeMapping2D(pane, h, v, AxisMargin);
  return {static_cast<int>(pane.Left + m.OriginX + std::llround(m.ScaleX * u)),
          static_cast<int>(pane.Top + m.OriginY - std::llround(m.ScaleY * w))};
}

class PointerReadingTest : public ::testing::Test {
 protected:
  test::TempFolder dir_;
  WorkingParameters p_ = StartedParameters();
};

TEST_F(PointerReadingTest, CurveValuesAtTheNearestSample) {
  // Two curves, y = x and y = 10 - x, at x = -2, -1.5, ..., 2.5 (the writer's look-ahead included).
  std::vector<long double> records = {-2, 2, 0.5, 1};
  for (long double x = -2; x <= 2.5; x += 0.5) {
    records.push_back(x);
    records.push_back(10 - x);
  }
  const std::string file = test::WriteRecords(dir_.File("two.rlt"), records);
  const auto [px, py] = PixelOf(p_.ThePanes[1], p_.AxisX, p_.AxisY, 1.2L, -0.5L);
  const PointerReading r = ReadAtPointer(Page::XY, p_, file, px, py);
  ASSERT_TRUE(r.Over);
  EXPECT_EQ(r.HorizontalName, 'X');
  EXPECT_EQ(r.VerticalName, 'Y');
  EXPECT_NEAR(static_cast<double>(r.Horizontal), 1.2, 0.02);
  EXPECT_NEAR(static_cast<double>(r.Vertical), -0.5, 0.03);
  ASSERT_EQ(r.Curves.size(), 2u);
  EXPECT_EQ(r.Curves[0].X.Value(), 1.0);
  EXPECT_EQ(r.Curves[0].Value.Value(), 1.0);
  EXPECT_EQ(r.Curves[1].Value.Value(), 9.0);
  // Beyond Xmax the nearest sample the plot draws is the last one at or below Xmax, not the
  // look-ahead past it; before Xmin it is the first.
  const auto right = PixelOf(p_.ThePanes[1], p_.AxisX, p_.AxisY, 2.9L, 0);
  EXPECT_EQ(ReadAtPointer(Page::XY, p_, file, right.first, right.second).Curves.at(0).X.Value(), 2.0);
  const auto left = PixelOf(p_.ThePanes[1], p_.AxisX, p_.AxisY, -2.9L, 0);
  EXPECT_EQ(ReadAtPointer(Page::XY, p_, file, left.first, left.second).Curves.at(1).Value.Value(), 12.0);
}

TEST_F(PointerReadingTest, AFileCutShortOrMissingGivesCoordinatesAlone) {
  const std::string cut = test::WriteRecords(dir_.File("cut.rlt"), {-2, 2, 0.5, 0, 7});
  const auto [px, py] = PixelOf(p_.ThePanes[1], p_.AxisX, p_.AxisY, 1.0L, 1.0L);
  PointerReading r = ReadAtPointer(Page::XY, p_, cut, px, py);
  ASSERT_TRUE(r.Over);
  ASSERT_EQ(r.Curves.size(), 1u);
  EXPECT_EQ(r.Curves[0].Value.Value(), 7.0);  // only the first sample is there
  r = ReadAtPointer(Page::XY, p_, dir_.File("missing.rlt"), px, py);
  EXPECT_TRUE(r.Over);
  EXPECT_TRUE(r.Curves.empty());
}

TEST_F(PointerReadingTest, PanesOfTheTwoVariableViews) {
  p_.AllSections = true;
  const Panes& panes = p_.ThePanes;
  struct Case {
    const Pane& pane;
    const AxisRange& h;
    const AxisRange& v;
    char hName, vName;
  };
  const Case cases[] = {{panes[3], p_.AxisX, p_.AxisZ, 'X', 'Z'},
                        {panes[4], p_.AxisY, p_.AxisZ, 'Y', 'Z'},
                        {panes[5], p_.AxisX, p_.AxisY, 'X', 'Y'}};
  for (const Case& c : cases) {
    const auto [px, py] = PixelOf(c.pane, c.h, c.v, 1.0L, 2.0L);
    const PointerReading r = ReadAtPointer(Page::XYZ, p_, "unused.rlt", px, py);
    ASSERT_TRUE(r.Over) << c.hName << c.vName;
    EXPECT_EQ(r.HorizontalName, c.hName);
    EXPECT_EQ(r.VerticalName, c.vName);
    EXPECT_NEAR(static_cast<double>(r.Horizontal), 1.0, 0.05);
    EXPECT_NEAR(static_cast<double>(r.Vertical), 2.0, 0.1);
    EXPECT_TRUE(r.Curves.empty());
  }
  // The oblique surface and the region never drawn into show nothing.
  EXPECT_FALSE(ReadAtPointer(Page::XYZ, p_, "unused.rlt", 100, 100).Over);
  EXPECT_FALSE(ReadAtPointer(Page::XYZ, p_, "unused.rlt", 500, 250).Over);
  p_.AllSections = false;
  p_.ViewMode = 1;
  EXPECT_FALSE(ReadAtPointer(Page::XYZ, p_, "unused.rlt", 300, 150).Over);
  p_.ViewMode = 2;
  const PointerReading z = ReadAtPointer(Page::XYZ, p_, "unused.rlt", 300, 150);
  EXPECT_TRUE(z.Over);
  EXPECT_EQ(z.HorizontalName, 'Y');
  EXPECT_EQ(z.VerticalName, 'Z');
}

}  // namespace
}  // namespace veltrana
