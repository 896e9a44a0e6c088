// SPDX-License-Identifier: GPL-2.0-or-later
// Measured points in the diagram value without widgets: the one colour order of curves and data
// sets, the ten colours shared, what each command does with the points, Undo over Open Data, the
// readout of the nearest point, and the axes and residuals of a diagram of points alone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "engine/AreaRequest.h"
#include "engine/DiagramCurves.h"
#include "engine/DiagramData.h"
#include "engine/Pipeline.h"
#include "engine/PointerReading.h"
#include "engine/WindowCommands.h"
#include "engine/WindowHistory.h"
#include "plot/CurvePlot.h"

namespace veltrana {
namespace {

std::shared_ptr<const MeasuredData> Points(const std::string& name, std::vector<Extended> x, std::vector<Extended> y,
                                           std::vector<Extended> sigma = {}) {
  auto d = std::make_shared<MeasuredData>();
  d->Name = name;
  d->X = std::move(x);
  d->Y = std::move(y);
  d->Sigma = std::move(sigma);
  if (!d->Sigma.empty()) d->Columns.Sigma = 3;
  return d;
}

const auto kA = Points("a.dat", {0, 1, 2}, {0, 1, 4});
const auto kB = Points("b.dat", {-1, 1}, {1, -1}, {0.5L, 0.25L});

// What the diagram's colours are: one letter a place up to the last one used, C for a curve, D for
// a data set, . for a place left free.
std::string Layout(const CurveDiagram& d) {
  std::string text(10, '.');
  for (const DataSet& set : d.Data) text.at(static_cast<std::size_t>(set.Slot)) = 'D';
  std::size_t curves = d.Curves.size();
  for (char& c : text)
    if (c == '.' && curves > 0) c = 'C', --curves;
  return text.substr(0, text.find_last_not_of('.') + 1);
}

WorkingParameters Read() { return StartedWindow().Params; }

// The steps of the colour-order cases, as a user makes them.
using Step = std::function<WindowState(const WindowState&)>;
const Step kData = [](const WindowState& s) { return DataOpened(s, kA, false); };
const Step kCurve = [](const WindowState& s) { return CurveAdded(s, Read(), SelectedCurve(Read(), 1)); };
const Step kDiagram = [](const WindowState& s) { return Diagrammed(s, Read()); };
const Step kClick = [](const WindowState& s) { return Clicked(s, Read()); };
const Step kRemove = [](const WindowState& s) { return DataRemoved(s); };

struct OrderCase {
  const char* Name;
  std::vector<Step> Steps;
  const char* Layout;
};
const OrderCase kOrderCases[] = {
    {"points after the curve", {kData}, "CD"},
    {"a curve after the points", {kData, kCurve}, "CDC"},
    {"two sets between curves", {kData, kCurve, kData, kCurve}, "CDCDC"},
    {"Diagram keeps each set's colour", {kData, kCurve, kData, kDiagram}, "CD.D"},
    {"three curves, then Diagram", {kCurve, kCurve, kData, kDiagram}, "C..D"},
    {"a curve after Diagram takes the first free colour", {kData, kCurve, kData, kDiagram, kCurve}, "CDCD"},
    {"points after Diagram take the next free colour", {kCurve, kCurve, kData, kDiagram, kData}, "CD.D"},
    {"a click keeps them in place", {kData, kCurve, kClick}, "CDC"},
    {"Remove Data gives the curves their colours back", {kData, kCurve, kRemove}, "CC"},
};

TEST(DiagramDataTest, CurvesAndDataSetsKeepTheOrderTheyWereAddedIn) {
  for (const OrderCase& c : kOrderCases) {
    WindowState s = StartedWindow();
    for (const Step& step : c.Steps) s = step(s);
    EXPECT_EQ(Layout(s.Diagram), c.Layout) << c.Name;
  }
}

TEST(DiagramDataTest, CurvesTakeTheColoursTheDataSetsLeave) {
  WindowState s = StartedWindow();
  for (const Step& step : {kData, kCurve, kData, kCurve}) s = step(s);
  const std::array<Color, 10> colours = CurveColoursOf(s.Diagram);
  EXPECT_EQ(colours[0], clRed);
  EXPECT_EQ(colours[1], clBlue);
  EXPECT_EQ(colours[2], clTeal);
  EXPECT_EQ(colours[3], clGray);
  // The area under a curve takes that curve's colour.
  WorkingParameters e = Read();
  e.CurveIndex = 2;
  const WindowState withExp = CurveAdded(kData(StartedWindow()), e, SelectedCurve(e));
  EXPECT_EQ(ShadingOf(e, withExp.Diagram).Colour, clBlue);
  // A diagram without data draws its curves in the table's own order.
  EXPECT_EQ(CurveColoursOf(StartedWindow().Diagram), CurveColors);
}

// An opened file's curves win over the data sets: those that no longer fit are removed, the last
// first, and the window is told how many.
TEST(DiagramDataTest, AFileOfManyCurvesRemovesTheSetsThatNoLongerFit) {
  WindowState s = StartedWindow();
  for (const Step& step : {kData, kCurve, kData, kData}) s = step(s);
  ASSERT_EQ(Layout(s.Diagram), "CDCDD");
  CurveDiagram eight;
  for (int i = 0; i < 8; ++i) {
    DiagramCurve c;
    c.Source = CurveSource::FileColumn;
    c.Column = i;
    eight.Curves.push_back(c);
  }
  const WindowState opened = FileOpened(s, "FN1001.rlt", Page::XY, eight);
  EXPECT_EQ(Layout(opened.Diagram), "CDCDCCCCCC");
  EXPECT_EQ(opened.Diagram.Data.size(), 2u);
  EXPECT_EQ(DataSetsRemovedNotice(8, 3, 2),
            "The file's 8 curves leave room for 2 of the 3 data sets, so 1 was removed: the diagram shows at most 10 "
            "curves and data sets.");
  EXPECT_EQ(DataSetsRemovedNotice(1, 3, 3), "");
}

TEST(DiagramDataTest, TheEleventhCurveOrDataSetIsRefused) {
  WindowState s = StartedWindow();
  for (int i = 0; i < 4; ++i) s = kCurve(s);
  for (int i = 0; i < 5; ++i) s = kData(s);
  ASSERT_EQ(s.Diagram.Curves.size() + s.Diagram.Data.size(), 10u);
  EXPECT_THROW(kData(s), RefusedError);
  EXPECT_THROW(kCurve(s), RefusedError);
  try {
    kData(s);
  } catch (const RefusedError& e) {
    EXPECT_NE(std::string(e.what()).find("10 curves and data sets"), std::string::npos) << e.what();
  }
}

TEST(DiagramDataTest, TheCommandsKeepThePointsAndOpenDataIsOneUndoStep) {
  const WindowState started = StartedWindow();
  const WindowState shown = DataOpened(started, kB, true);
  ASSERT_EQ(shown.Diagram.Data.size(), 1u);
  EXPECT_TRUE(shown.Diagram.Data[0].ErrorBars);
  EXPECT_EQ(shown.Diagram.Data[0].Points, kB);  // shared, not copied
  const std::pair<const char*, Step> kKeeping[] = {
      {"Diagram", kDiagram},
      {"a click", kClick},
      {"Add", kCurve},
      {"a slider", [](const WindowState& s) { return CoefficientsMoved(s, Read()); }},
      {"Save File", [](const WindowState& s) { return FileSaved(s, Read(), "saved.rlt"); }},
      {"a view", [](const WindowState& s) { return Viewed(s, std::nullopt); }},
  };
  for (const auto& [name, step] : kKeeping) EXPECT_EQ(step(shown).Diagram.Data.size(), 1u) << name;
  EXPECT_TRUE(DataRemoved(shown).Diagram.Data.empty());

  WindowHistory history;
  history.Record(started, shown);
  EXPECT_EQ(history.UndoSteps(), 1u);
  const auto back = history.Undo(shown);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->Diagram.Data.empty());
  const auto forward = history.Redo(*back);
  ASSERT_TRUE(forward);
  EXPECT_EQ(forward->Diagram.Data.size(), 1u);
  // The same points with or without error bars are two windows.
  EXPECT_FALSE(SameWindow(shown, DataOpened(started, kB, false)));
  EXPECT_TRUE(SameWindow(shown, DataOpened(started, Points("b.dat", {-1, 1}, {1, -1}, {0.5L, 0.25L}), true)));
}

// Open Data and what the picture shows: points it would not show get a view of them and of what
// it showed; points inside change nothing but the markers.
struct OpenViewCase {
  const char* Name;
  std::optional<ViewRanges> Before;
  std::vector<Extended> X, Y;
  std::optional<ViewRanges> After;  // none: as before
  std::vector<Extended> Sigma = {};
  bool ErrorBars = false;
};
ViewRanges View(Extended x0, Extended x1, Extended y0, Extended y1) {
  return ViewRanges{{Real6(x0), Real6(x1), Real6(1.0L)}, {Real6(y0), Real6(y1), Real6(1.0L)}};
}
const OpenViewCase kOpenViewCases[] = {
    {"inside the axes, ends included", std::nullopt, {-3, 0, 3}, {3, 0, -3}, std::nullopt},
    {"inside the view", View(-10, 10, -10, 10), {5, -9}, {9, -5}, std::nullopt},
    // The points' axes reach a twentieth past them: X 77 - 34.15 .. 760 + 34.15, Y 10 - 3.6 .. 82 + 3.6.
    {"far outside the axes", std::nullopt, {77, 760, 300}, {10, 82, 40}, View(-3, 794.15L, -3, 85.6L)},
    // One point's axes are a unit about it.
    {"beyond the view", View(0, 1, 0, 1), {2}, {0.5L}, View(0, 2.5L, 0, 1)},
    {"below the axes", std::nullopt, {0, 1}, {-5, -4}, View(-3, 3, -5.05L, 3)},
    // Each axis on its own: one no view can reach stays as it was, the other still follows.
    {"beyond a Real6", std::nullopt, {1e300L, 0}, {1e300L, 0}, std::nullopt},
    {"beyond a Real6 in X only", std::nullopt, {1e300L, 0}, {0, 5}, View(-3, 3, -3, 5.25L)},
    {"error bars beyond a Real6", std::nullopt, {10}, {0}, View(-3, 10.5L, -3, 3), {1e300L}, true},
    // Error bars too wide for a view are left out of it; the point at x = 10 is still shown.
    {"error bars too wide", std::nullopt, {10}, {0}, View(-3, 10.5L, -3, 3), {1e30L}, true},
    // Too far for one view with the axes: a view of the point alone (a millionth about it).
    {"too far for the axes", std::nullopt, {1e13L}, {0}, View(1e13L - 1e7L, 1e13L + 1e7L, -3, 3)},
};

TEST(DiagramDataTest, OpenDataShowsPointsThePictureWouldNot) {
  for (const OpenViewCase& c : kOpenViewCases) {
    SCOPED_TRACE(c.Name);
    WindowState before = StartedWindow();
    before.View = c.Before;
    const WindowState after = DataOpened(before, Points("p.txt", c.X, c.Y, c.Sigma), c.ErrorBars);
    if (!c.After) {
      EXPECT_EQ(after.View.has_value(), before.View.has_value());
      if (after.View) {
        EXPECT_EQ(after.View->X.Min, before.View->X.Min);
        EXPECT_EQ(after.View->Y.Max, before.View->Y.Max);
      }
      continue;
    }
    ASSERT_TRUE(after.View);
    EXPECT_NEAR(static_cast<double>(Extended(after.View->X.Min)), static_cast<double>(Extended(c.After->X.Min)), 1e-6);
    EXPECT_NEAR(static_cast<double>(Extended(after.View->X.Max)), static_cast<double>(Extended(c.After->X.Max)), 1e-4);
    EXPECT_NEAR(static_cast<double>(Extended(after.View->Y.Min)), static_cast<double>(Extended(c.After->Y.Min)), 1e-6);
    EXPECT_NEAR(static_cast<double>(Extended(after.View->Y.Max)), static_cast<double>(Extended(c.After->Y.Max)), 1e-5);
    // The curves reach the new view's ends: they are sampled afresh when it goes past the sampling.
    if (Extended(after.View->X.Max) > Extended(before.Params.SampleX.Max)) EXPECT_TRUE(SamplingToFollow(after));
    // Home gives the start picture back; undo, the window before the points.
    EXPECT_FALSE(Viewed(after, std::nullopt).View);
    WindowHistory history;
    history.Record(before, after);
    const auto back = history.Undo(after);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Diagram.Data.empty());
    EXPECT_EQ(back->View.has_value(), before.View.has_value());
  }
}

TEST(DiagramDataTest, OpenDataOnPageXyzIsRefused) {
  WindowState s = StartedWindow();
  s.ThePage = Page::XYZ;
  EXPECT_THROW(DataOpened(s, kA, false), RefusedError);
}

TEST(DiagramDataTest, AnOpenedFileKeepsThePointsInTheirColour) {
  WindowState s = DataOpened(StartedWindow(), kA, false);
  CurveDiagram file;
  for (int c = 0; c < 3; ++c) file.Curves.push_back(DiagramCurve{.Source = CurveSource::FileColumn, .Column = c});
  EXPECT_EQ(Layout(FileOpened(s, "f.rlt", Page::XY, file).Diagram), "CDCC");
  // Ten curves of a file leave no colour for the points.
  file.Curves.resize(10, file.Curves[0]);
  EXPECT_TRUE(FileOpened(s, "f.rlt", Page::XY, file).Diagram.Data.empty());
}

// The readout: the point nearest the mouse within a few pixels, mapped as the curves are.
struct ReadoutCase {
  const char* Name;
  Extended U, V;  // world point the mouse is put at
  int Dx, Dy;     // pixels off it
  bool Found;
  std::size_t Set, Index;
};
const ReadoutCase kReadoutCases[] = {
    {"on a point", 1, 1, 0, 0, true, 0, 1},
    {"three pixels off", 2, 4, 3, 0, true, 0, 2},
    {"five pixels off", 2, 4, 3, 4, false, 0, 0},
    {"the other set's point", -1, 1, 0, -2, true, 1, 0},
    {"a point outside the axes is not read", 1, -1, 0, 0, false, 0, 0},
};

TEST(DiagramDataTest, TheReadoutNamesTheNearestPoint) {
  WorkingParameters p = StartedParameters();
  p.ThePanes = ComputePanes(585, 321);
  p.AxisY = AxisRange{Real6(0.0L), Real6(5.0L), Real6(1.0L)};
  CurveDiagram d = WithData(WithData(CurveDiagram{}, kA, false), kB, true);
  const Mapping2D m = ComputeMapping2D(p.ThePanes[1], p.AxisX, p.AxisY, AxisMargin);
  for (const ReadoutCase& c : kReadoutCases) {
    // Pixels of the world point by the mapping's own formula.
    const auto px = static_cast<int>(m.Left + m.OriginX + std::llround(static_cast<double>(Extended(m.ScaleX) * c.U)));
    const auto py = static_cast<int>(m.Top + m.OriginY - std::llround(static_cast<double>(Extended(m.ScaleY) * c.V)));
    const PointerReading r = ReadAtPointer(Page::XY, p, "missing.rlt", px + c.Dx, py + c.Dy, d);
    ASSERT_EQ(r.Point.has_value(), c.Found) << c.Name;
    if (!c.Found) continue;
    EXPECT_EQ(r.Point->Set, c.Set) << c.Name;
    EXPECT_EQ(r.Point->Index, c.Index) << c.Name;
    const MeasuredData& set = *d.Data[c.Set].Points;
    EXPECT_EQ(r.Point->Name, set.Name) << c.Name;
    EXPECT_EQ(r.Point->X, set.X[c.Index]) << c.Name;
    EXPECT_EQ(r.Point->Y, set.Y[c.Index]) << c.Name;
  }
  EXPECT_FALSE(ReadAtPointer(Page::XY, p, "missing.rlt", 300, 150).Point.has_value());
}

TEST(DiagramDataTest, ResidualsAndTheirAxesFitThePoints) {
  const MeasuredData r = ResidualsOf(*kB, {0.5L, -0.5L}, "residuals");
  EXPECT_EQ(r.Name, "residuals");
  EXPECT_EQ(r.X, kB->X);
  EXPECT_EQ(r.Y, (std::vector<Extended>{0.5L, -0.5L}));
  EXPECT_EQ(r.Sigma, kB->Sigma);
  EXPECT_THROW(ResidualsOf(*kB, {1}, "short"), std::invalid_argument);

  // X from -1 to 1 widened by a twentieth; Y about 0 over the bars (0.5 + 0.5).
  const ViewRanges bars = AxesOfPoints(r, true, true);
  EXPECT_NEAR(bars.X.Min.Value(), -1.1, 1e-9);
  EXPECT_NEAR(bars.X.Max.Value(), 1.1, 1e-9);
  EXPECT_NEAR(bars.Y.Min.Value(), -1.1, 1e-9);
  EXPECT_NEAR(bars.Y.Max.Value(), 1.1, 1e-9);
  const ViewRanges plain = AxesOfPoints(*kA, false);
  EXPECT_NEAR(plain.Y.Min.Value(), -0.2, 1e-9);
  EXPECT_NEAR(plain.Y.Max.Value(), 4.2, 1e-9);
  // One point: a unit about it.
  const ViewRanges one = AxesOfPoints(*Points("one", {3}, {7}), false);
  EXPECT_NEAR(one.X.Min.Value(), 2.5, 1e-9);
  EXPECT_NEAR(one.Y.Max.Value(), 7.5, 1e-9);
  EXPECT_TRUE(UsableViewRange(one.X.Min, one.X.Max));
  // Residuals beyond what a view holds: a unit about 0 on that axis, no overflow.
  const ViewRanges far = AxesOfPoints(*Points("far", {1, 2}, {1e300L, -1e300L}), false, true);
  EXPECT_NEAR(far.X.Max.Value(), 2.05, 1e-9);
  EXPECT_EQ(far.Y.Min.Value(), -0.5);
  EXPECT_EQ(far.Y.Max.Value(), 0.5);
}

}  // namespace
}  // namespace veltrana
