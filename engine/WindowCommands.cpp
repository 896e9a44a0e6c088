// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/WindowCommands.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "engine/AreaRequest.h"
#include "engine/DiagramCurves.h"
#include "engine/DiagramData.h"
#include "engine/DiagramView.h"
#include "functions/ListFunctions.h"
#include "plot/Mapping.h"

namespace veltrana {

namespace {

// The sampling boxes' limits: the X range of Sample This View stays within them.
constexpr Extended kSampleLimit = 100;
constexpr Extended kSmallestStep = 0.0001L, kLargestStep = 10;

// As the boxes hold a number: in single precision.
Real6 AsBoxHolds(Extended v) { return Real6(static_cast<Extended>(static_cast<float>(v))); }

bool OfSelectedFunction(std::uint8_t index, const std::shared_ptr<const Formula>& formula,
                        const WorkingParameters& p) {
  if (index != p.CurveIndex) return false;
  if (index != kCurveFormulaIndex) return true;
  return formula == p.CurveFormula || (formula && p.CurveFormula && formula->Text == p.CurveFormula->Text);
}

// The rows of `from` that differ from `was` written into `into`.
void TakeChangedRows(Coefficients& into, const Coefficients& was, const Coefficients& from) {
  for (std::size_t row = 0; row < into.size(); ++row)
    if (!(was[row] == from[row])) into[row] = from[row];
}

// The parameters read, with the area the state tints.
WorkingParameters ReadKeepingArea(const WindowState& s, const WorkingParameters& read) {
  WorkingParameters p = read;
  p.Shading = s.Params.Shading;
  return p;
}

bool Within(Extended v, const AxisRange& r) {
  const Extended a = r.Min, b = r.Max;
  return v >= std::min(a, b) && v <= std::max(a, b);
}

// Every point with finite coordinates lies in the ranges (ends included, as the markers are drawn).
bool AllPointsWithin(const MeasuredData& d, const ViewRanges& r) {
  for (std::size_t i = 0; i < d.Size() && i < d.Y.size(); ++i) {
    if (!std::isfinite(static_cast<double>(d.X[i])) || !std::isfinite(static_cast<double>(d.Y[i]))) continue;
    if (!Within(d.X[i], r.X) || !Within(d.Y[i], r.Y)) return false;
  }
  return true;
}

}  // namespace

WindowState Diagrammed(const WindowState& s, const WorkingParameters& read) {
  WindowState next = s;
  next.Params = read;
  next.Params.Shading.reset();
  next.Params.CurrentFile = WorkingSampleFile(s.ThePage);
  // The points loaded stay until they are removed.
  if (s.ThePage == Page::XY) next.Diagram = KeepingData(StartDiagram(read), s.Diagram);
  next.Trace.reset();
  return next;
}

WindowState Clicked(const WindowState& s, const WorkingParameters& read) {
  if (s.ThePage == Page::XY && (s.Diagram.Curves.empty() || !s.Diagram.Resamplable())) return Diagrammed(s, read);
  WindowState next = s;
  next.Params = ReadKeepingArea(s, read);
  next.Params.CurrentFile = WorkingSampleFile(s.ThePage);
  return next;
}

WindowState CoefficientsMoved(const WindowState& s, const WorkingParameters& read) {
  if (s.ThePage != Page::XY) return Clicked(s, read);
  const bool follows = std::any_of(s.Diagram.Curves.begin(), s.Diagram.Curves.end(), [&](const DiagramCurve& c) {
    return c.Source != CurveSource::FileColumn && !c.Fitted && OfSelectedFunction(c.Index, c.TypedFormula, read);
  });
  if (!follows || !s.Diagram.Resamplable()) {
    // Nothing on the picture is the function the sliders move: it starts again from it, in the view.
    return Diagrammed(s, read);
  }
  WindowState next = Clicked(s, read);
  const Coefficients& was = s.Params.CurveCoefficients;
  for (DiagramCurve& c : next.Diagram.Curves)
    if (!c.Fitted && OfSelectedFunction(c.Index, c.TypedFormula, read)) TakeChangedRows(c.C, was, read.CurveCoefficients);
  if (AreaShading* area = next.Params.Shading ? &*next.Params.Shading : nullptr;
      area && OfSelectedFunction(area->Index, area->TypedFormula, read))
    TakeChangedRows(area->C, was, read.CurveCoefficients);
  return next;
}

SampleRange SamplingOfView(const ViewRanges& view, const Pane& pane) {
  const Extended lo = std::max<Extended>(view.X.Min, -kSampleLimit);
  const Extended hi = std::min<Extended>(view.X.Max, kSampleLimit);
  if (!(lo < hi)) throw RefusedError("The view lies outside the sampling range of -100 to 100");
  const int pixels = pane.Right - pane.Left - 2 * AxisMargin;
  // The file holds four samples a step: one a pixel at least, the step cut to the box's four
  // decimals.
  Extended step = std::floor(4 * (hi - lo) / pixels * 10000) / 10000;
  step = std::clamp(step, kSmallestStep, kLargestStep);
  return SampleRange{AsBoxHolds(lo), AsBoxHolds(hi), AsBoxHolds(step)};
}

std::optional<SampleRange> SamplingToFollow(const WindowState& s) {
  if (s.ThePage != Page::XY || !s.View || !SampledByWindow(s)) return std::nullopt;
  for (const DiagramCurve& c : s.Diagram.Curves)
    if (c.Source == CurveSource::Integral) return std::nullopt;
  const Extended lo = std::min<Extended>(s.Params.SampleX.Min, s.Params.SampleX.Max);
  const Extended hi = std::max<Extended>(s.Params.SampleX.Min, s.Params.SampleX.Max);
  const Extended from = s.View->X.Min, to = s.View->X.Max;
  if (from >= lo && to <= hi) return std::nullopt;
  const Pane& pane = s.Params.ThePanes[1];
  const int pixels = std::max(1, pane.Right - pane.Left - 2 * AxisMargin);
  return SampleRange{Real6(from), Real6(to), Real6(4 * (to - from) / pixels)};
}

WindowState ViewSampled(const WindowState& s, const WorkingParameters& read) { return Clicked(s, read); }

WindowState CurveAdded(const WindowState& s, const WorkingParameters& read, const DiagramCurve& curve) {
  WindowState next = s;
  next.Params = ReadKeepingArea(s, read);
  next.Params.CurrentFile = WorkingSampleFile(Page::XY);
  const bool restarts = s.Diagram.Curves.empty() || !s.Diagram.Resamplable();
  next.Diagram = WithCurve(s.Diagram, read, curve);
  if (restarts) {
    // The opened file's curves are gone: so are a trace along them and an area over them.
    next.Trace.reset();
    next.Params.Shading.reset();
  }
  return next;
}

WindowState Viewed(const WindowState& s, const std::optional<ViewRanges>& view) {
  WindowState next = s;
  next.View = view;
  return next;
}

WindowState AxesChosen(const WindowState& s, const WorkingParameters& read) {
  WindowState next = s;
  next.Params.AxisX = read.AxisX;
  next.Params.AxisY = read.AxisY;
  next.Params.AxisZ = read.AxisZ;
  next.Params.LinkPoints = read.LinkPoints;
  next.View.reset();
  next.Trace.reset();
  return next;
}

WindowState AreaShown(const WindowState& s, const WorkingParameters& read) {
  WindowState next = s;
  WorkingParameters& p = next.Params;
  p.SearchMin = read.SearchMin;
  p.SearchMax = read.SearchMax;
  p.XError = read.XError;
  p.YError = read.YError;
  p.Shading = ShadingOf(p, s.Diagram);
  return next;
}

WindowState FileOpened(const WindowState& s, const std::string& fileName, Page page, const CurveDiagram& curves) {
  WindowState next = s;
  next.ThePage = page;
  next.Params.CurrentFile = fileName;
  next.Params.Shading.reset();
  next.Trace.reset();
  if (page == Page::XY) next.Diagram = KeepingData(curves, s.Diagram);
  return next;
}

WindowState FileSaved(const WindowState& s, const WorkingParameters& read, const std::string& fileName) {
  WindowState next = s;
  next.Params = read;
  next.Params.Shading.reset();
  next.Params.CurrentFile = fileName;
  next.Trace.reset();
  // Several curves are all kept, sampled anew; one is the selected curve, as for Diagram, and so
  // are the curves of an opened file, which cannot be sampled again.
  const bool keep = s.ThePage != Page::XY || (s.Diagram.Curves.size() > 1 && s.Diagram.Resamplable());
  if (!keep) next.Diagram = KeepingData(StartDiagram(read), s.Diagram);
  return next;
}

WindowState DataOpened(const WindowState& s, std::shared_ptr<const MeasuredData> data, bool errorBars) {
  if (s.ThePage != Page::XY)
    throw RefusedError("Measured points are drawn in the diagram of page XY, so these were not added. Show page "
                       "XY and open them again.");
  WindowState next = s;
  const ViewRanges shown = s.View ? *s.View : ViewRanges{s.Params.AxisX, s.Params.AxisY};
  if (data && !AllPointsWithin(*data, shown)) {
    // Points the picture would not show get a view of them together with what it showed; Home
    // gives the picture back. Neither axis changed (no view could show the points): no view.
    const ViewRanges v = ViewShowingPoints(shown, *data, errorBars);
    const auto same = [](const AxisRange& a, const AxisRange& b) { return a.Min == b.Min && a.Max == b.Max; };
    if (!same(v.X, shown.X) || !same(v.Y, shown.Y)) next.View = v;
  }
  next.Diagram = WithData(s.Diagram, std::move(data), errorBars);
  next.Residuals.reset();
  return next;
}

WindowState DataRemoved(const WindowState& s) {
  WindowState next = s;
  next.Diagram = WithoutData(s.Diagram);
  next.Residuals.reset();
  return next;
}

}  // namespace veltrana
