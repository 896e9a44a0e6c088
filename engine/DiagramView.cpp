// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/DiagramView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/RecordFile.h"
#include "engine/AreaRequest.h"
#include "engine/DiagramCurves.h"
#include "engine/DiagramData.h"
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

// Both limits are strict, and an empty or reversed range fails because its width is not positive.
// Near 1e6 a range must be wider than 1e-3, so 1000000 to 1000000.0005 is refused.
bool Usable(Extended min, Extended max) {
  const Extended width = max - min;
  // Tested as double, so an Extended too large for a double counts as infinite; NaN fails here
  // too.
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
  // The gestures below use this same mapping, so a pixel under the pointer stands for the world
  // point drawn there, provided they are given the same pane.
  const Mapping2D m = MappingOfView(pane, view);
  // A view is the user's own picture: its labels, on their cells, go over the curves. A view
  // narrower than a sample step still shows the line through it.
  DrawViewAxes2D(s, pane, view.X, view.Y, clBlack, ViewAxesLayer::Lines);
  // Plotting comes before the legend, which needs the curve count from the header returned here.
  const OneVariableHeader h = PlotCurves(s, m, fileName, view.X, view.Y, p.LinkPoints, CurveColoursOf(diagram), true);
  DrawDiagramData(s, pane, m, view.X, view.Y, diagram);
  DrawViewAxes2D(s, pane, view.X, view.Y, clBlack, ViewAxesLayer::Labels);
  DrawDiagramLegend(s, pane, h.CurveCount, diagram);
  return h;
}

std::optional<OneVariableHeader> RenderShownDiagram(Surface& s, Page page, const std::string& fileName,
                                                    const WorkingParameters& p, const CurveDiagram& diagram,
                                                    const std::optional<ViewRanges>& view) {
  if (view && page == Page::XY) return RenderDiagramView(s, fileName, p, diagram, *view);
  RenderDiagram(s, page, fileName, p, diagram);
  // No header here means that the diagram was drawn with the dialog's axes, not that drawing
  // failed. A view given for another page is ignored.
  return std::nullopt;
}

// Counts the whole k for which Xmin + k * Step lies in both the file's range and the view's. With
// Xmin 0, Xmax 10, Step 0.5 and a view from 1.2 to 3.1, k runs from 3 to 6, which makes 4.
std::int64_t SamplesInView(const OneVariableHeader& h, const ViewRanges& view) {
  const Extended step = h.Step, first = h.Xmin;
  const Extended lo = std::max<Extended>(first, view.X.Min), hi = std::min<Extended>(h.Xmax, view.X.Max);
  // Written as a negation so that a NaN step is turned away with zero and negative ones before the
  // division.
  if (!(step > 0) || hi < lo) return 0;
  const Extended n = std::floor((hi - first) / step) - std::ceil((lo - first) / step) + 1;
  // A view that falls between two neighbouring samples gives 0. The cap keeps the conversion to a
  // 64-bit integer in range.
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

// Divides each edge's distance from the fixed point by the factor. Zooming 0 to 10 by 2 about 2
// gives 1 to 6, with 2 still a fifth of the way along. A factor of 0 or below gives ends that
// Checked refuses, so the old ranges stay.
ViewRanges ZoomedView(const ViewRanges& view, Extended factor, Extended u, Extended v) {
  const Extended x0 = view.X.Min, x1 = view.X.Max, y0 = view.Y.Min, y1 = view.Y.Max;
  return Checked(view, u - (u - x0) / factor, u + (x1 - u) / factor, v - (v - y0) / factor,
                 v + (y1 - v) / factor);
}

// The width stays the same, yet a pan can still be refused: far enough from 0 that width becomes
// too narrow for its distance.
ViewRanges PannedView(const ViewRanges& view, Extended du, Extended dv) {
  return Checked(view, view.X.Min + du, view.X.Max + du, view.Y.Min + dv, view.Y.Max + dv);
}

ViewRanges ViewBetween(const ViewRanges& old, Extended u0, Extended v0, Extended u1, Extended v1) {
  return Checked(old, std::min(u0, u1), std::max(u0, u1), std::min(v0, v1), std::max(v0, v1));
}

Mapping2D MappingOfView(const Pane& pane, const ViewRanges& view) {
  return ComputeMapping2D(pane, view.X, view.Y, AxisMargin);
}

ViewRanges ZoomedAboutPixel(const ViewRanges& view, const Pane& pane, Extended factor, Extended px, Extended py) {
  const WorldXY w = MappingOfView(pane, view).ToWorld(px, py);
  return ZoomedView(view, factor, w.U, w.V);
}

ViewRanges PannedByPixels(const ViewRanges& view, const Pane& pane, Extended dx, Extended dy) {
  const Mapping2D m = MappingOfView(pane, view);
  // The signs differ because pixel rows count downwards while world Y grows upwards. At 50 pixels
  // a unit, a drag of 100 pixels to the right moves the X range by -2.
  return PannedView(view, -dx / Extended(m.ScaleX), dy / Extended(m.ScaleY));
}

std::optional<ViewRanges> ViewOfPixelRectangle(const ViewRanges& view, const Pane& pane, PixelPoint from,
                                               PixelPoint to) {
  // One short side is enough to refuse: a drag 2 pixels wide and 200 high gives no view.
  if (std::llabs(from.X - to.X) < kSmallestZoomRectangle || std::llabs(from.Y - to.Y) < kSmallestZoomRectangle)
    return std::nullopt;
  const Mapping2D m = MappingOfView(pane, view);
  const WorldXY a = m.ToWorld(from.X, from.Y), b = m.ToWorld(to.X, to.Y);
  // The corners may come in either order, since ViewBetween sorts each axis.
  return ViewBetween(view, a.U, a.V, b.U, b.V);
}

}  // namespace veltrana
