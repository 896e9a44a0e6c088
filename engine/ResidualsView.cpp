// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/ResidualsView.h"

#include "engine/DiagramData.h"
#include "plot/Mapping.h"

namespace veltrana {

// Builds, draws and compares the residuals picture. MakeResidualsView pairs the points with axes
// fitted to them; RenderResidualsView wraps those points as the only data set of a temporary
// diagram, draws it in pane 1 and writes their name on top.
ViewRanges ResidualAxes(const MeasuredData& residuals) { return AxesOfPoints(residuals, false, true); }

ResidualsView MakeResidualsView(std::shared_ptr<const MeasuredData> residuals) {
  ResidualsView v;
  v.Axes = ResidualAxes(*residuals);
  // Moved only after the axes are computed, since the move leaves the parameter null.
  v.Points = std::move(residuals);
  return v;
}

void RenderResidualsView(Surface& s, const WorkingParameters& p, const ResidualsView& view) {
  const Pane& pane = p.ThePanes[1];
  CurveDiagram points;
  points.Data.push_back(DataSet{view.Points, false, 0});
  RenderPointsDiagram(s, pane, points, view.Axes);
  // One data set has no legend: a title tells that the picture shows the residuals, not the diagram.
  const BrushState brush = s.Brush;
  s.Brush.Style = BrushStyle::Clear;
  s.TextOut(pane.Left + AxisMargin + 4, pane.Top + 4, view.Points->Name);
  s.Brush = brush;
}

bool SameResiduals(const ResidualsView& a, const ResidualsView& b) {
  const auto same = [](const AxisRange& u, const AxisRange& v) { return u.Min == v.Min && u.Max == v.Max; };
  // Points are compared by pointer, so equal values in two separate objects count as different.
  return a.Points == b.Points && same(a.Axes.X, b.Axes.X) && same(a.Axes.Y, b.Axes.Y);
}

}  // namespace veltrana
