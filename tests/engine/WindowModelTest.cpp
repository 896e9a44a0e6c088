// SPDX-License-Identifier: GPL-2.0-or-later
// The window's model without widgets: what each command makes of the curves, the view, the trace
// and the area, and Undo and Redo over the states the commands leave.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "engine/AreaRequest.h"
#include "engine/DiagramCurves.h"
#include "engine/WindowCommands.h"
#include "engine/WindowHistory.h"
#include "functions/ListFunctions.h"

namespace veltrana {
namespace {

// A sine with its derivative, its integral and an exponential, zoomed, traced on the derivative
// and with an area under the sine.
WindowState Built() {
  WindowState s = StartedWindow();
  WorkingParameters& p = s.Params;
  p.CurveIndex = 6;  // A sin(BX + C)
  p.CurveCoefficients[1] = Real6(2.0L);
  s.Diagram = StartDiagram(p);
  s.Diagram = WithCurve(s.Diagram, p, SelectedCurve(p, 1));
  s.Diagram = WithCurve(s.Diagram, p, SelectedIntegral(p));
  WorkingParameters e = p;
  e.CurveIndex = 2;  // A exp(BX)
  s.Diagram = WithCurve(s.Diagram, e, SelectedCurve(e));
  s.View = ViewRanges{{Real6(-1.0L), Real6(1.0L), Real6(1.0L)}, {Real6(-2.0L), Real6(2.0L), Real6(1.0L)}};
  s.Trace = TraceMark{1, Real6(0.4L)};
  p.Shading = ShadingOf(p, s.Diagram);
  return s;
}

std::vector<CurveSource> Sources(const WindowState& s) {
  std::vector<CurveSource> v;
  for (const DiagramCurve& c : s.Diagram.Curves) v.push_back(c.Source);
  return v;
}

const std::vector<CurveSource> kBuiltSources{CurveSource::Catalogue, CurveSource::Derivative, CurveSource::Integral,
                                             CurveSource::Catalogue};

// The commands that keep what the user built, each with the parameters the controls hold then.
struct KeepingCase {
  const char* Name;
  std::function<WindowState(const WindowState&, const WorkingParameters&)> Command;
};
const KeepingCase kKeepingCases[] = {
    {"a click", Clicked},
    {"a slider", CoefficientsMoved},
    {"Sample This View", ViewSampled},
};

TEST(WindowModelTest, AClickASliderAndSampleThisViewKeepCurvesViewTraceAndArea) {
  for (const KeepingCase& c : kKeepingCases) {
    SCOPED_TRACE(c.Name);
    const WindowState s = Built();
    WorkingParameters read = s.Params;
    read.Shading.reset();  // the controls hold no area
    read.SampleX = SamplingOfView(*s.View, s.Params.ThePanes[1]);
    const WindowState next = c.Command(s, read);
    EXPECT_EQ(Sources(next), kBuiltSources);
    EXPECT_EQ(next.Diagram.Names(), s.Diagram.Names());
    ASSERT_TRUE(next.View && next.Trace && next.Params.Shading);
    EXPECT_EQ(next.View->X.Min, s.View->X.Min);
    EXPECT_EQ(next.Trace->Curve, 1);
    EXPECT_EQ(next.Params.CurrentFile, "FN1001.rlt");
    EXPECT_EQ(next.Params.SampleX.Min, read.SampleX.Min);
    EXPECT_TRUE(SampledByWindow(next));
  }
}

TEST(WindowModelTest, ASliderMovesEveryCurveOfTheSelectedFunctionAndItsArea) {
  const WindowState s = Built();
  WorkingParameters read = s.Params;
  read.CurveCoefficients[0] = Real6(3.0L);  // the slider of A
  const WindowState next = CoefficientsMoved(s, read);
  ASSERT_EQ(next.Diagram.Curves.size(), 4u);
  // The sine, its derivative and its integral take the new A and keep their own B.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(next.Diagram.Curves[i].C[0].Value(), 3.0) << i;
    EXPECT_EQ(next.Diagram.Curves[i].C[1].Value(), 2.0) << i;
  }
  // The exponential is another function: it keeps its A.
  EXPECT_EQ(next.Diagram.Curves[3].C[0].Value(), 1.0);
  ASSERT_TRUE(next.Params.Shading);
  EXPECT_EQ(next.Params.Shading->C[0].Value(), 3.0);
  // The state the slider left from is whole.
  EXPECT_EQ(s.Diagram.Curves[0].C[0].Value(), 1.0);
}

TEST(WindowModelTest, ASliderOfAFunctionNotShownStartsAgainFromIt) {
  const WindowState s = Built();
  WorkingParameters read = s.Params;
  read.CurveIndex = 4;  // A ln(BX), on no curve
  read.CurveCoefficients[0] = Real6(3.0L);
  const WindowState next = CoefficientsMoved(s, read);
  ASSERT_EQ(next.Diagram.Curves.size(), 1u);
  EXPECT_EQ(next.Diagram.Curves[0].Index, 4);
  EXPECT_FALSE(next.Trace || next.Params.Shading);
  EXPECT_TRUE(next.View);
}

TEST(WindowModelTest, DiagramStartsAgainAndEndsTraceAndAreaButKeepsTheView) {
  const WindowState s = Built();
  const WindowState next = Diagrammed(s, s.Params);
  ASSERT_EQ(next.Diagram.Curves.size(), 1u);
  EXPECT_FALSE(next.Trace || next.Params.Shading);
  EXPECT_TRUE(next.View);
}

TEST(WindowModelTest, AddKeepsTheViewTraceAndAreaAndRefusesAnEleventh) {
  WindowState s = Built();
  const WindowState next = CurveAdded(s, s.Params, SelectedCurve(s.Params, 2));
  ASSERT_EQ(next.Diagram.Curves.size(), 5u);
  EXPECT_EQ(next.Diagram.Curves[4].Order, 2);
  EXPECT_TRUE(next.View && next.Trace && next.Params.Shading);
  while (s.Diagram.Curves.size() < kMaxDiagramCurves) s = CurveAdded(s, s.Params, SelectedCurve(s.Params));
  EXPECT_THROW(CurveAdded(s, s.Params, SelectedCurve(s.Params)), RefusedError);
}

TEST(WindowModelTest, AnOpenedFilesCurvesGiveWayToTheSelectedCurve) {
  WindowState s = Built();
  CurveDiagram opened;
  opened.Curves.resize(2);
  for (DiagramCurve& c : opened.Curves) c.Source = CurveSource::FileColumn;
  s = FileOpened(s, "/tmp/curves.rlt", Page::XY, opened);
  EXPECT_FALSE(SampledByWindow(s));
  EXPECT_FALSE(s.Trace || s.Params.Shading);
  for (const KeepingCase& c : kKeepingCases) {
    SCOPED_TRACE(c.Name);
    const WindowState next = c.Command(s, s.Params);
    ASSERT_EQ(next.Diagram.Curves.size(), 1u);
    EXPECT_EQ(next.Diagram.Curves[0].Source, CurveSource::Catalogue);
    EXPECT_EQ(next.Params.CurrentFile, "FN1001.rlt");
  }
}

TEST(WindowModelTest, SampleThisViewTakesTheViewWithinTheBoxes) {
  const Pane pane = StartedParameters().ThePanes[1];
  const int pixels = pane.Right - pane.Left - 50;
  const auto view = [](Extended lo, Extended hi) {
    return ViewRanges{{Real6(lo), Real6(hi), Real6(1.0L)}, {Real6(-1.0L), Real6(1.0L), Real6(1.0L)}};
  };
  const SampleRange r = SamplingOfView(view(-1, 1), pane);
  EXPECT_EQ(r.Min.Value(), -1.0);
  EXPECT_EQ(r.Max.Value(), 1.0);
  // Four samples a step, at least one a pixel: the step is at most four pixels' width.
  EXPECT_LE(r.Del.Value(), 4.0 * 2 / pixels);
  EXPECT_GT(r.Del.Value(), 4.0 * 2 / pixels - 0.0002);
  const SampleRange half = SamplingOfView(view(0, 384), pane);
  EXPECT_EQ(half.Max.Value(), 100.0);
  try {
    SamplingOfView(view(115.2L, 499.2L), pane);
    FAIL() << "a view beyond the boxes' limits is refused";
  } catch (const RefusedError& e) {
    EXPECT_STREQ(e.what(), "The view lies outside the sampling range of -100 to 100");
  }
}

TEST(WindowModelTest, AViewPastTheSampledRangeIsSampledAfresh) {
  WindowState s = StartedWindow();
  const Pane& pane = s.Params.ThePanes[1];
  const int pixels = pane.Right - pane.Left - 50;
  const auto view = [](Extended lo, Extended hi) {
    return ViewRanges{{Real6(lo), Real6(hi), Real6(1.0L)}, {Real6(-3.0L), Real6(3.0L), Real6(1.0L)}};
  };
  EXPECT_FALSE(SamplingToFollow(s));  // the dialog's axes: only after a zoom or a pan
  s.View = view(-1, 2);
  EXPECT_FALSE(SamplingToFollow(s));  // within -2 to 2
  s.View = view(-1, 5);
  const auto r = SamplingToFollow(s);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Min.Value(), -1.0);
  EXPECT_EQ(r->Max.Value(), 5.0);
  // Four samples a step: one a pixel.
  EXPECT_EQ(r->Del, Real6(4.0L * 6 / pixels));
  // An opened or saved file is drawn as it stands; a running integral would start elsewhere.
  WindowState saved = FileSaved(s, s.Params, "mine.rlt");
  EXPECT_FALSE(SamplingToFollow(saved));
  WindowState integral = CurveAdded(s, s.Params, SelectedIntegral(s.Params));
  EXPECT_FALSE(SamplingToFollow(integral));
}

TEST(WindowModelTest, AViewAndHomeChangeOnlyTheView) {
  const WindowState s = Built();
  const WindowState home = Viewed(s, std::nullopt);
  EXPECT_FALSE(home.View);
  EXPECT_EQ(home.Diagram.Names(), s.Diagram.Names());
  EXPECT_FALSE(SameWindow(s, home));
  EXPECT_TRUE(SameWindow(s, Viewed(home, s.View)));
}

TEST(WindowModelTest, AreaTakesTheIntervalReadAndTintsTheSelectedCurve) {
  WindowState s = Built();
  s.Params.Shading.reset();
  WorkingParameters read = s.Params;
  read.SearchMin = Real6(-1.0L);
  read.SearchMax = Real6(0.5L);
  const WindowState next = AreaShown(s, read);
  ASSERT_TRUE(next.Params.Shading);
  EXPECT_EQ(next.Params.Shading->From.Value(), -1.0);
  EXPECT_EQ(next.Params.Shading->To.Value(), 0.5);
  EXPECT_EQ(next.Params.Shading->Index, 6);
  EXPECT_EQ(Sources(next), kBuiltSources);
  ASSERT_TRUE(next.View && next.Trace);
  // One step to undo, back to the picture without the tint.
  WindowHistory h;
  h.Record(s, next);
  const auto back = h.Undo(next);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->Params.Shading);
  EXPECT_TRUE(SameWindow(*back, s));
}

TEST(WindowModelTest, NewAxesEndTheViewAndTheTraceAndKeepTheCurvesAndTheArea) {
  const WindowState s = Built();
  WorkingParameters read = s.Params;  // what the dialog accepted
  read.AxisX = {Real6(-3.0L), Real6(5.0L), Real6(2.0L)};
  read.AxisY = {Real6(-1.0L), Real6(1.0L), Real6(0.5L)};
  read.AxisZ = {Real6(0.0L), Real6(4.0L), Real6(1.0L)};
  read.LinkPoints = !s.Params.LinkPoints;
  read.CurveCoefficients[0] = Real6(7.0L);  // the dialog takes nothing but the axes
  const WindowState next = AxesChosen(s, read);
  EXPECT_EQ(next.Params.AxisX.Min.Value(), -3.0);
  EXPECT_EQ(next.Params.AxisX.Max.Value(), 5.0);
  EXPECT_EQ(next.Params.AxisX.Del.Value(), 2.0);
  EXPECT_EQ(next.Params.AxisY.Del.Value(), 0.5);
  EXPECT_EQ(next.Params.AxisZ.Max.Value(), 4.0);
  EXPECT_EQ(next.Params.LinkPoints, read.LinkPoints);
  EXPECT_FALSE(next.View);
  EXPECT_FALSE(next.Trace);
  EXPECT_EQ(Sources(next), kBuiltSources);
  EXPECT_TRUE(next.Params.Shading);
  EXPECT_EQ(next.Params.CurveCoefficients, s.Params.CurveCoefficients);
  EXPECT_EQ(next.Params.CurrentFile, s.Params.CurrentFile);
  // One step to undo, back to the old axes in the view, with the trace.
  WindowHistory h;
  h.Record(s, next);
  const auto back = h.Undo(next);
  ASSERT_TRUE(back && back->View && back->Trace);
  EXPECT_TRUE(SameWindow(*back, s));
  EXPECT_EQ(back->Params.AxisX.Min, s.Params.AxisX.Min);
  // The same axes again, outside a view, change nothing: no step.
  EXPECT_TRUE(SameWindow(AxesChosen(next, read), next));
}

TEST(WindowModelTest, SaveFileSamplesIntoTheNameAndKeepsSeveralCurves) {
  const WindowState s = Built();
  const WindowState next = FileSaved(s, s.Params, "mine.rlt");
  EXPECT_EQ(next.Params.CurrentFile, "mine.rlt");
  EXPECT_EQ(next.Diagram.Curves.size(), 4u);
  EXPECT_FALSE(SampledByWindow(next));  // gone back to, it is drawn as it stands
}

TEST(WindowModelTest, UndoAndRedoWalkTheStepsBothWays) {
  WindowHistory h;
  const WindowState a = StartedWindow();
  const WindowState b = CurveAdded(a, a.Params, SelectedCurve(a.Params, 1));
  const WindowState c = Viewed(b, ViewRanges{{Real6(-1.0L), Real6(1.0L), Real6(1.0L)}, b.Params.AxisY});
  h.Record(a, b);
  h.Record(b, c);
  h.Record(c, c);  // no change, no step
  EXPECT_EQ(h.UndoSteps(), 2u);
  auto back = h.Undo(c);
  ASSERT_TRUE(back);
  EXPECT_TRUE(SameWindow(*back, b));
  back = h.Undo(*back);
  ASSERT_TRUE(back);
  EXPECT_TRUE(SameWindow(*back, a));
  EXPECT_FALSE(h.Undo(*back));
  auto forward = h.Redo(*back);
  ASSERT_TRUE(forward);
  EXPECT_TRUE(SameWindow(*forward, b));
  // A new step forgets what could be redone.
  const WindowState d = Diagrammed(*forward, forward->Params);
  h.Record(*forward, d);
  EXPECT_FALSE(h.CanRedo());
  EXPECT_TRUE(SameWindow(*h.Undo(d), b));
}

// A command whose only change is the end of the trace (Diagram or the same axes again, on a
// diagram that starts as it stands) is a step: Undo brings the cross back. Placing a trace is none.
TEST(WindowModelTest, ACommandThatOnlyEndsTheTraceIsOneStep) {
  WindowState s = StartedWindow();
  s.Trace = TraceMark{0, Real6(0.5L)};
  const WindowState ends[] = {Diagrammed(s, s.Params), AxesChosen(s, s.Params)};
  for (const WindowState& next : ends) {
    ASSERT_FALSE(next.Trace);
    ASSERT_TRUE(SameWindow(next, s));
    WindowHistory h;
    h.Record(s, next);
    EXPECT_EQ(h.UndoSteps(), 1u);
    const auto back = h.Undo(next);
    ASSERT_TRUE(back && back->Trace);
    EXPECT_EQ(back->Trace->X, s.Trace->X);
  }
  WindowHistory h;
  h.Record(StartedWindow(), s);
  EXPECT_FALSE(h.CanUndo());
}

TEST(WindowModelTest, ARunOfOneKindIsOneStep) {
  WindowHistory h;
  WindowState s = StartedWindow();
  const WindowState start = s;
  for (int i = 1; i <= 5; ++i) {
    WindowState next = s;
    next.Params.CurveCoefficients[0] = Real6(static_cast<Extended>(i));
    h.Record(s, next, WindowHistory::SliderMoves);
    s = next;
  }
  EXPECT_EQ(h.UndoSteps(), 1u);
  EXPECT_TRUE(SameWindow(*h.Undo(s), start));
}

TEST(WindowModelTest, TheHistoryIsBounded) {
  WindowHistory h;
  WindowState s = StartedWindow();
  for (std::size_t i = 0; i < WindowHistory::kMaxSteps + 20; ++i) {
    WindowState next = s;
    next.Params.SectionZ = Real6(static_cast<Extended>(i + 1));
    h.Record(s, next);
    s = next;
  }
  EXPECT_EQ(h.UndoSteps(), WindowHistory::kMaxSteps);
  std::optional<WindowState> back = s;
  for (std::size_t i = 0; i < WindowHistory::kMaxSteps; ++i) back = h.Undo(*back);
  ASSERT_TRUE(back);
  // The oldest twenty steps are forgotten: the way back ends at the twentieth section.
  EXPECT_EQ(back->Params.SectionZ.Value(), 20.0);
  EXPECT_FALSE(h.Undo(*back));
}

}  // namespace
}  // namespace veltrana
