// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/DiagramData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/DiagramCurves.h"
#include "plot/CurveLegend.h"
#include "plot/CurvePlot.h"
#include "plot/DataMarkers.h"
#include "plot/ViewAxes.h"

namespace veltrana {

namespace {

// Draws the data sets of a diagram and works out axes that show them. The extents of the points
// are taken and widened in Extended, and become Real6 ranges only after UsableViewRange accepts
// them; AxesOfPoints and ViewShowingPoints differ in what they fall back to when it does not. The
// drawing functions take colours from each set's Slot, and the legend walks the ten places in
// order so that its lines agree with the markers. RenderPointsDiagram puts these parts together
// for a picture without curves.
Color SlotColour(int slot) { return CurveColors[static_cast<std::size_t>(std::clamp(slot, 0, 9))]; }

// Min and Max widened by a twentieth of their distance, or to one unit about a single value.
void Widen(Extended& lo, Extended& hi) {
  // Negated so that a NaN limit comes here too, beside equal limits; what is not finite as a
  // double is replaced by 0.
  if (!(lo < hi)) {
    const Extended mid = std::isfinite(static_cast<double>(lo)) ? lo : 0;
    lo = mid - 0.5L;
    hi = mid + 0.5L;
    if (UsableViewRange(lo, hi)) return;
    // One unit is too narrow far from 0. About 1e10 it is a ten-billionth of the distance, so the
    // half width becomes 1e10 * 1e-6 = 10000.
    const Extended half = std::max<Extended>(std::fabs(mid) * 1e-6L, 0.5L);
    lo = mid - half;
    hi = mid + half;
    return;
  }
  // For example, 0 to 10 has the margin 0.5 and becomes -0.5 to 10.5.
  const Extended margin = (hi - lo) / 20;
  lo -= margin;
  hi += margin;
}

AxisRange RangeOf(Extended lo, Extended hi) { return AxisRange{Real6(lo), Real6(hi), Real6(1.0L)}; }

}  // namespace

std::string DataSetName(const CurveDiagram& d, std::size_t set) {
  const DataSet& s = d.Data.at(set);
  if (s.Points && !s.Points->Name.empty()) return s.Points->Name;
  return "Data " + std::to_string(set + 1);
}

void DrawDiagramData(Surface& s, const Pane& pane, const Mapping2D& mapping, const AxisRange& x, const AxisRange& y,
                     const CurveDiagram& d) {
  if (d.Data.empty()) return;
  // Put back at the end, so what the caller draws next does not depend on whether there were data
  // sets.
  const PenState pen = s.Pen;
  for (const DataSet& set : d.Data) {
    if (!set.Points) continue;
    const MeasuredData& m = *set.Points;
    DrawDataMarkers(s, pane, mapping, x, y, MarkerPoints{m.X, m.Y, m.Sigma}, set.ErrorBars, SlotColour(set.Slot));
  }
  s.Pen = pen;
}

void DrawDiagramLegend(Surface& s, const Pane& pane, int fileCurves, const CurveDiagram& d) {
  if (d.Data.empty()) {
    DrawCurveLegend(s, pane, fileCurves, d.Names(), CurveColors);
    return;
  }
  // One line a colour place in their order: a data set where one holds it, else the next curve.
  const std::vector<std::string> curveNames = d.Names();
  // The count comes from the sample file, not from the diagram's list, so LegendName may be asked
  // for a curve past the names given.
  const std::size_t curves = static_cast<std::size_t>(std::max(fileCurves, 0));
  std::array<int, 10> setAt{};
  setAt.fill(-1);
  for (std::size_t i = 0; i < d.Data.size(); ++i) {
    const int slot = d.Data[i].Slot;
    if (slot >= 0 && slot < 10) setAt[static_cast<std::size_t>(slot)] = static_cast<int>(i);
  }
  std::vector<std::string> names;
  std::array<Color, 10> colours{};
  std::array<bool, 10> markers{};
  std::size_t curve = 0;
  for (std::size_t slot = 0; slot < 10; ++slot) {
    const std::size_t line = names.size();
    if (setAt[slot] >= 0) {
      names.push_back(DataSetName(d, static_cast<std::size_t>(setAt[slot])));
      markers[line] = true;
    } else if (curve < curves) {
      names.push_back(LegendName(curveNames, static_cast<int>(curve++)));
    } else {
      continue;
    }
    colours[line] = SlotColour(static_cast<int>(slot));
  }
  DrawCurveLegend(s, pane, static_cast<int>(names.size()), names, colours, markers);
}

namespace {

// The points' extents, X over the x and Y over the values (with their error bars when shown),
// before they are widened.
struct Extents {
  Extended X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;
};

Extents ExtentsOf(const MeasuredData& d, bool errorBars, bool aroundZero) {
  Extents e;
  bool any = false;
  // Bars count only when there is a deviation for every point, so the loop can index Sigma freely.
  const bool bars = errorBars && d.Sigma.size() >= d.Size();
  for (std::size_t i = 0; i < d.Size() && i < d.Y.size(); ++i) {
    const Extended s = bars ? std::fabs(d.Sigma[i]) : 0;
    const Extended lo = d.Y[i] - s, hi = d.Y[i] + s;
    // The first point sets the limits; starting from the zeros would pull 0 into the range of
    // points that lie far from it.
    if (!any) {
      e.X0 = e.X1 = d.X[i];
      e.Y0 = lo;
      e.Y1 = hi;
      any = true;
      continue;
    }
    e.X0 = std::min(e.X0, d.X[i]);
    e.X1 = std::max(e.X1, d.X[i]);
    e.Y0 = std::min(e.Y0, lo);
    e.Y1 = std::max(e.Y1, hi);
  }
  if (aroundZero) {
    // Values from -1 to 3 give -3 to 3. This is done before widening, so the margins stay equal on
    // both sides.
    const Extended m = std::max(std::fabs(e.Y0), std::fabs(e.Y1));
    e.Y0 = -m;
    e.Y1 = m;
  }
  // Without points the limits are still 0 and 0, which Widen makes -0.5 to 0.5.
  Widen(e.X0, e.X1);
  Widen(e.Y0, e.Y1);
  return e;
}

// Only a range a view may have is made a Real6 range: any other may lie beyond what a Real6 holds.
std::optional<AxisRange> UsableRange(Extended lo, Extended hi) {
  if (!UsableViewRange(lo, hi)) return std::nullopt;
  return RangeOf(lo, hi);
}

AxisRange RangeOr(const std::optional<AxisRange>& r, const AxisRange& otherwise) { return r ? *r : otherwise; }

// The first of the ranges from `shown` joined with lo..hi and lo..hi alone that a view may have.
std::optional<AxisRange> Showing(const AxisRange& shown, Extended lo, Extended hi) {
  const Extended a = shown.Min, b = shown.Max;
  // Shown 0 to 10 and points 1.5 to 12.5 give 0 to 12.5; points already inside leave the shown
  // range as it is.
  if (auto both = UsableRange(std::min({a, b, lo}), std::max({a, b, hi}))) return both;
  return UsableRange(lo, hi);
}

}  // namespace

ViewRanges AxesOfPoints(const MeasuredData& d, bool errorBars, bool aroundZero) {
  const Extents e = ExtentsOf(d, errorBars, aroundZero);
  const AxisRange unit = RangeOf(-0.5L, 0.5L);
  return ViewRanges{RangeOr(UsableRange(e.X0, e.X1), unit), RangeOr(UsableRange(e.Y0, e.Y1), unit)};
}

ViewRanges ViewShowingPoints(const ViewRanges& shown, const MeasuredData& d, bool errorBars) {
  const Extents bars = ExtentsOf(d, errorBars, false);
  const Extents plain = ExtentsOf(d, false, false);
  ViewRanges v = shown;
  v.X = RangeOr(Showing(shown.X, bars.X0, bars.X1), shown.X);
  std::optional<AxisRange> y = Showing(shown.Y, bars.Y0, bars.Y1);
  // Long error bars can make both tries fail, so the values are tried without them before the
  // shown axis is kept.
  if (!y) y = Showing(shown.Y, plain.Y0, plain.Y1);
  v.Y = RangeOr(y, shown.Y);
  return v;
}

MeasuredData ResidualsOf(const MeasuredData& d, const std::vector<Extended>& model, const std::string& name) {
  if (model.size() != d.Size()) throw std::invalid_argument("ResidualsOf: one model value a point");
  MeasuredData r = d;
  r.Name = name;
  for (std::size_t i = 0; i < r.Y.size(); ++i) r.Y[i] = d.Y[i] - model[i];
  return r;
}

void RenderPointsDiagram(Surface& s, const Pane& pane, const CurveDiagram& diagram, const ViewRanges& axes) {
  // The data sets alone, in the first colours.
  CurveDiagram d;
  for (const DataSet& set : diagram.Data) {
    if (d.Data.size() >= CurveColors.size()) break;
    d.Data.push_back(set);
    // The places are numbered afresh from 0, since no curves are drawn here to take the lower
    // ones.
    d.Data.back().Slot = static_cast<int>(d.Data.size() - 1);
  }
  ClearImage(s);
  const Mapping2D m = MappingOfView(pane, axes);
  // Lines go under the markers and labels over them, so the order of these calls matters.
  DrawViewAxes2D(s, pane, axes.X, axes.Y, clBlack, ViewAxesLayer::Lines);
  DrawDiagramData(s, pane, m, axes.X, axes.Y, d);
  DrawViewAxes2D(s, pane, axes.X, axes.Y, clBlack, ViewAxesLayer::Labels);
  DrawDiagramLegend(s, pane, 0, d);
}

}  // namespace veltrana
