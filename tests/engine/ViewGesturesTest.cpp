// SPDX-License-Identifier: GPL-2.0-or-later
// The gestures on the picture turned into views, without a window: the world point under the
// pointer stays under it, a drag carries the world with it, a rectangle becomes the view. And a
// view's tick labels stand over its curves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/DiagramView.h"
#include "engine/Parameters.h"
#include "plot/CurvePlot.h"
#include "plot/RasterSurface.h"
#include "plot/ViewAxes.h"
#include "tests/support/RecordFiles.h"
#include "tests/support/TempFolder.h"
#include "plot/Mapping.h"

namespace veltrana {
namespace {

constexpr Pane kWhole{0, 0, 585, 321};

AxisRange Range(Extended min, Extended max) { return {Real6(min), Real6(max), Real6(1)}; }

struct ViewCase {
  const char* name;
  ViewRanges view;
};

const std::vector<ViewCase>& Views() {
  static const std::vector<ViewCase> views{
      {"the dialog's axes", {Range(-3, 3), Range(-3, 3)}},
      {"a view beside zero", {Range(1.5, 4), Range(-0.5, 12)}},
      {"a close view", {Range(0.001, 0.0015), Range(-2e-4L, 1e-4L)}},
  };
  return views;
}

// Independent of the mapping's value: the pixel formula of the drawing, inverted by hand.
Extended WorldX(const ViewRanges& v, Extended px) {
  const Mapping2D m = ComputeMapping2D(kWhole, v.X, v.Y, AxisMargin);
  return (px - m.OriginX) / Extended(m.ScaleX);
}
Extended WorldY(const ViewRanges& v, Extended py) {
  const Mapping2D m = ComputeMapping2D(kWhole, v.X, v.Y, AxisMargin);
  return (m.OriginY - py) / Extended(m.ScaleY);
}

// A pixel of the range, and a little for the Real6 ends: the origins of the old view and of the
// new one are each rounded to a whole pixel, half a pixel at most each.
double Tolerance(const AxisRange& r, int pixels) {
  return 1.001 * static_cast<double>(Extended(r.Max) - r.Min) / pixels;
}
constexpr int kInnerWidth = 535, kInnerHeight = 271;

TEST(ViewGesturesTest, ZoomKeepsThePointUnderThePointer) {
  for (const ViewCase& c : Views()) {
    for (const Extended factor : {1.25L, 2.0L, 0.8L}) {
      const ViewRanges z = ZoomedAboutPixel(c.view, kWhole, factor, 120, 80);
      EXPECT_NEAR(static_cast<double>(WorldX(z, 120)), static_cast<double>(WorldX(c.view, 120)),
                  Tolerance(z.X, kInnerWidth))
          << c.name;
      EXPECT_NEAR(static_cast<double>(WorldY(z, 80)), static_cast<double>(WorldY(c.view, 80)),
                  Tolerance(z.Y, kInnerHeight))
          << c.name;
      const double width = static_cast<double>(Extended(c.view.X.Max) - c.view.X.Min);
      EXPECT_NEAR(static_cast<double>(Extended(z.X.Max) - z.X.Min), width / static_cast<double>(factor), width * 1e-9)
          << c.name;
    }
  }
}

TEST(ViewGesturesTest, PanCarriesTheWorldWithTheDrag) {
  for (const ViewCase& c : Views()) {
    const ViewRanges p = PannedByPixels(c.view, kWhole, 30, -12);
    // What lay under (200, 100) now lies under (230, 88).
    EXPECT_NEAR(static_cast<double>(WorldX(p, 230)), static_cast<double>(WorldX(c.view, 200)),
                Tolerance(p.X, kInnerWidth))
        << c.name;
    EXPECT_NEAR(static_cast<double>(WorldY(p, 88)), static_cast<double>(WorldY(c.view, 100)),
                Tolerance(p.Y, kInnerHeight))
        << c.name;
  }
}

TEST(ViewGesturesTest, RectangleBecomesTheView) {
  for (const ViewCase& c : Views()) {
    const auto r = ViewOfPixelRectangle(c.view, kWhole, {400, 50}, {100, 250});
    ASSERT_TRUE(r) << c.name;
    EXPECT_NEAR(static_cast<double>(r->X.Min), static_cast<double>(WorldX(c.view, 100)),
                Tolerance(c.view.X, kInnerWidth));
    EXPECT_NEAR(static_cast<double>(r->X.Max), static_cast<double>(WorldX(c.view, 400)),
                Tolerance(c.view.X, kInnerWidth));
    EXPECT_NEAR(static_cast<double>(r->Y.Min), static_cast<double>(WorldY(c.view, 250)),
                Tolerance(c.view.Y, kInnerHeight));
    EXPECT_NEAR(static_cast<double>(r->Y.Max), static_cast<double>(WorldY(c.view, 50)),
                Tolerance(c.view.Y, kInnerHeight));
    // Narrower or lower than three pixels is a shaky click.
    EXPECT_FALSE(ViewOfPixelRectangle(c.view, kWhole, {100, 50}, {102, 250})) << c.name;
    EXPECT_FALSE(ViewOfPixelRectangle(c.view, kWhole, {100, 50}, {300, 48})) << c.name;
    EXPECT_TRUE(ViewOfPixelRectangle(c.view, kWhole, {100, 50}, {103, 53})) << c.name;
  }
}

TEST(ViewGesturesTest, MappingOfViewIsTheDrawingsMapping) {
  for (const ViewCase& c : Views()) {
    const Mapping2D m = MappingOfView(kWhole, c.view);
    const Mapping2D d = ComputeMapping2D(kWhole, c.view.X, c.view.Y, AxisMargin);
    EXPECT_EQ(m.OriginX, d.OriginX) << c.name;
    EXPECT_EQ(m.OriginY, d.OriginY) << c.name;
    EXPECT_EQ(m.ScaleX, d.ScaleX) << c.name;
    EXPECT_EQ(m.ScaleY, d.ScaleY) << c.name;
  }
}

// Red pixels in the text cells (six pixels a character, 13 high) of the labels under the
// horizontal axis.
int RedInLabels(const RasterSurface& s, std::int64_t axisY) {
  int red = 0;
  for (const RasterSurface::TextCall& t : s.Texts()) {
    if (t.Y != axisY + 6) continue;
    for (std::int64_t y = t.Y; y < t.Y + 13; ++y)
      for (std::int64_t x = t.X; x < t.X + 6 * static_cast<std::int64_t>(t.Text.size()); ++x)
        red += s.GetPixel(x, y) == clRed;
  }
  return red;
}

TEST(ViewGesturesTest, ViewLabelsStandOverTheCurves) {
  test::TempFolder dir;
  const WorkingParameters p = StartedParameters();
  const ViewRanges view{Range(-1.5, 1.5), Range(-1, 1)};
  const Mapping2D m = MappingOfView(p.ThePanes[1], view);
  const std::int64_t axisY = m.Top + m.OriginY;
  // A level line through the middle of the labels under the horizontal axis.
  const Extended level = m.ToWorld(0, axisY + 12).V;
  std::vector<long double> records{-1.5, 1.5, 0.01L, 0};
  for (int k = 0; k <= 301; ++k) records.push_back(level);
  const std::string file = test::WriteRecords(dir.File("level.rlt"), records);

  RasterSurface drawn(585, 321);
  SetupCanvas(drawn);
  RenderDiagramView(drawn, file, p, {}, view);
  ASSERT_GT(drawn.Texts().size(), 3u);
  EXPECT_EQ(RedInLabels(drawn, axisY), 0);

  // Drawn in the order of the dialog's axes, labels first, the line would cross them.
  RasterSurface labelsFirst(585, 321);
  SetupCanvas(labelsFirst);
  ClearImage(labelsFirst);
  DrawViewAxes2D(labelsFirst, p.ThePanes[1], view.X, view.Y, clBlack);
  PlotCurves(labelsFirst, p.ThePanes[1], file, view.X, view.Y, true, CurveColors);
  EXPECT_GT(RedInLabels(labelsFirst, axisY), 0);
  // The lines alone and the labels alone make the whole system.
  RasterSurface layered(585, 321);
  SetupCanvas(layered);
  ClearImage(layered);
  DrawViewAxes2D(layered, p.ThePanes[1], view.X, view.Y, clBlack, ViewAxesLayer::Lines);
  DrawViewAxes2D(layered, p.ThePanes[1], view.X, view.Y, clBlack, ViewAxesLayer::Labels);
  RasterSurface whole(585, 321);
  SetupCanvas(whole);
  ClearImage(whole);
  DrawViewAxes2D(whole, p.ThePanes[1], view.X, view.Y, clBlack);
  EXPECT_EQ(layered.Texts().size(), whole.Texts().size());
  for (int y = 0; y < 321; ++y)
    for (int x = 0; x < 585; ++x) ASSERT_EQ(layered.GetPixel(x, y), whole.GetPixel(x, y)) << x << " " << y;
}

}  // namespace
}  // namespace veltrana
