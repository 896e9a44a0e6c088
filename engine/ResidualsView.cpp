// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/ResidualsView.h"

#include <algorithm>
#include <cmath>

#include "plot/CurvePlot.h"
#include "plot/Mapping.h"
#include "plot/ViewAxes.h"

namespace veltrana {

namespace {

// Half the width of a point's cross, in pixels.
constexpr int kCrossHalf = 2;
// The share of a range added at each end, so that no point sits on the frame.
constexpr Extended kRoom = 0.05L;

AxisRange Around(Extended lo, Extended hi) {
  if (!(hi > lo) || !UsableViewRange(lo, hi)) {
    const Extended mid = std::isfinite(static_cast<double>(lo)) ? (lo + hi) / 2 : 0;
    lo = mid - 0.5L;
    hi = mid + 0.5L;
  } else {
    const Extended room = (hi - lo) * kRoom;
    lo -= room;
    hi += room;
  }
  return AxisRange{Real6(lo), Real6(hi), Real6(1.0L)};
}

}  // namespace

ViewRanges ResidualAxes(const MeasuredData& residuals) {
  Extended x0 = INFINITY, x1 = -INFINITY, y0 = 0, y1 = 0;
  for (std::size_t i = 0; i < residuals.Size(); ++i) {
    x0 = std::min(x0, residuals.X[i]);
    x1 = std::max(x1, residuals.X[i]);
    y0 = std::min(y0, residuals.Y[i]);
    y1 = std::max(y1, residuals.Y[i]);
  }
  if (residuals.Size() == 0) x0 = x1 = 0;
  return ViewRanges{Around(x0, x1), Around(y0, y1)};
}

ResidualsView MakeResidualsView(std::shared_ptr<const MeasuredData> residuals) {
  ResidualsView v;
  v.Axes = ResidualAxes(*residuals);
  v.Points = std::move(residuals);
  return v;
}

void RenderResidualsView(Surface& s, const WorkingParameters& p, const ResidualsView& view) {
  const Pane& pane = p.ThePanes[1];
  ClearImage(s);
  DrawViewAxes2D(s, pane, view.Axes.X, view.Axes.Y, clBlack, ViewAxesLayer::Lines);
  const Mapping2D m = MappingOfView(pane, view.Axes);
  const PenState pen = s.Pen;
  // The zero line the residuals of a good fit scatter about.
  s.Pen.Colour = clGray;
  const PixelPoint left = m.ToPixel(view.Axes.X.Min.Value(), 0), right = m.ToPixel(view.Axes.X.Max.Value(), 0);
  s.MoveTo(left.X, left.Y);
  s.LineTo(right.X + 1, right.Y);
  s.Pen.Colour = CurveColors[0];
  const MeasuredData& d = *view.Points;
  for (std::size_t i = 0; i < d.Size(); ++i) {
    const PixelPoint c = m.ToPixel(d.X[i], d.Y[i]);
    s.MoveTo(c.X - kCrossHalf, c.Y);
    s.LineTo(c.X + kCrossHalf + 1, c.Y);
    s.MoveTo(c.X, c.Y - kCrossHalf);
    s.LineTo(c.X, c.Y + kCrossHalf + 1);
  }
  s.Pen = pen;
  DrawViewAxes2D(s, pane, view.Axes.X, view.Axes.Y, clBlack, ViewAxesLayer::Labels);
  // The title names what the picture shows now: not the diagram but its fit's residuals.
  const BrushState brush = s.Brush;
  s.Brush.Style = BrushStyle::Clear;
  s.TextOut(pane.Left + AxisMargin + 4, pane.Top + 4, d.Name);
  s.Brush = brush;
}

bool SameResiduals(const ResidualsView& a, const ResidualsView& b) {
  const auto same = [](const AxisRange& u, const AxisRange& v) { return u.Min == v.Min && u.Max == v.Max; };
  return a.Points == b.Points && same(a.Axes.X, b.Axes.X) && same(a.Axes.Y, b.Axes.Y);
}

}  // namespace veltrana
