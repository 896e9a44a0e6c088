// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/DiagramView.h"

#include <algorithm>
#include <cmath>

#include "core/RecordFile.h"
#include "engine/AreaRequest.h"
#include "engine/Pipeline.h"
#include "plot/CurveLegend.h"
#include "plot/CurvePlot.h"
#include "plot/Mapping.h"
#include "plot/ViewAxes.h"
#include "samplefile/SampleHeader.h"

namespace veltrana {

namespace {

// A view narrower than this share of its distance from 0, or wider than kWidest, would leave
// too few digits of a Real6 to tell its pixels apart, or none of the curve to see.
constexpr Extended kNarrowest = 1e-9L;
constexpr Extended kWidest = 1e12L;

bool Usable(Extended min, Extended max) {
  const Extended width = max - min;
  if (!std::isfinite(static_cast<double>(min)) || !std::isfinite(static_cast<double>(max))) return false;
  const Extended magnitude = std::max({std::fabs(min), std::fabs(max), 1.0L});
  return width > kNarrowest * magnitude && width < kWidest;
}

AxisRange RangeOf(Extended min, Extended max) { return AxisRange{Real6(min), Real6(max), Real6(1.0L)}; }

// Each axis changes only where the result stays usable.
ViewRanges Checked(const ViewRanges& old, Extended x0, Extended x1, Extended y0, Extended y1) {
  ViewRanges v = old;
  if (Usable(x0, x1)) v.X = RangeOf(x0, x1);
  if (Usable(y0, y1)) v.Y = RangeOf(y0, y1);
  return v;
}

}  // namespace

bool UsableViewRange(Extended min, Extended max) { return Usable(min, max); }

OneVariableHeader RenderDiagramView(Surface& s, const std::string& fileName, const WorkingParameters& p,
                                    const CurveDiagram& diagram, const ViewRanges& view) {
  const Pane& pane = p.ThePanes[1];
  ClearImage(s);
  FillArea(s, p, view.X, view.Y);
  DrawViewAxes2D(s, pane, view.X, view.Y, clBlack);
  // A view narrower than a sample step still shows the line through it.
  const OneVariableHeader h = PlotCurves(s, pane, fileName, view.X, view.Y, p.LinkPoints, CurveColors, true);
  DrawCurveLegend(s, pane, h.CurveCount, diagram.Names(), CurveColors);
  return h;
}

std::optional<OneVariableHeader> RenderShownDiagram(Surface& s, Page page, const std::string& fileName,
                                                    const WorkingParameters& p, const CurveDiagram& diagram,
                                                    const std::optional<ViewRanges>& view) {
  if (view && page == Page::XY) return RenderDiagramView(s, fileName, p, diagram, *view);
  RenderDiagram(s, page, fileName, p, diagram);
  return std::nullopt;
}

std::int64_t SamplesInView(const OneVariableHeader& h, const ViewRanges& view) {
  const Extended step = h.Step, first = h.Xmin;
  const Extended lo = std::max<Extended>(first, view.X.Min), hi = std::min<Extended>(h.Xmax, view.X.Max);
  if (!(step > 0) || hi < lo) return 0;
  const Extended n = std::floor((hi - first) / step) - std::ceil((lo - first) / step) + 1;
  return n > 0 ? static_cast<std::int64_t>(std::min<Extended>(n, 1e15L)) : 0;
}

WorkingParameters ParametersOfView(const WorkingParameters& p, const std::optional<ViewRanges>& view) {
  WorkingParameters q = p;
  if (view) {
    q.AxisX = view->X;
    q.AxisY = view->Y;
  }
  return q;
}

ViewRanges ZoomedView(const ViewRanges& view, Extended factor, Extended u, Extended v) {
  const Extended x0 = view.X.Min, x1 = view.X.Max, y0 = view.Y.Min, y1 = view.Y.Max;
  return Checked(view, u - (u - x0) / factor, u + (x1 - u) / factor, v - (v - y0) / factor,
                 v + (y1 - v) / factor);
}

ViewRanges PannedView(const ViewRanges& view, Extended du, Extended dv) {
  return Checked(view, view.X.Min + du, view.X.Max + du, view.Y.Min + dv, view.Y.Max + dv);
}

ViewRanges ViewBetween(const ViewRanges& old, Extended u0, Extended v0, Extended u1, Extended v1) {
  return Checked(old, std::min(u0, u1), std::max(u0, u1), std::min(v0, v1), std::max(v0, v1));
}

}  // namespace veltrana
