// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The data sets of a curve diagram in its drawing: their markers over the curves, the legend of
// curves and data sets together, and diagrams of points alone (the residuals of a fit) with axes
// that fit the points.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/NumberTypes.h"
#include "engine/DiagramCurve.h"
#include "engine/DiagramView.h"
#include "measured/MeasuredData.h"
#include "plot/Mapping.h"
#include "plot/Pane.h"
#include "plot/Surface.h"

namespace veltrana {

// The name the legend gives a data set: the points' name, or "Data n" (n counted from 1 among the
// data sets) when they have none.
std::string DataSetName(const CurveDiagram& d, std::size_t set);

// Draws the diagram's data sets over its curves, each in its colour (CurveColors[Slot]), mapped by
// `mapping` within the ranges.
void DrawDiagramData(Surface& s, const Pane& pane, const Mapping2D& mapping, const AxisRange& x, const AxisRange& y,
                     const CurveDiagram& d);

// The legend of a diagram whose file holds `fileCurves` curves: without data sets the curves' own
// legend; with them one line for each curve and data set in the order of their colours.
void DrawDiagramLegend(Surface& s, const Pane& pane, int fileCurves, const CurveDiagram& d);

// Axes that fit the points: X from the smallest to the largest x, Y over the values (with their
// error bars when shown), each widened by a twentieth on both sides; with aroundZero the Y range is
// symmetric about 0, as the residuals of a fit are drawn. A range of one value, or none, is widened
// to one unit about it; the ranges are those a view may have (UsableViewRange). An axis no view
// could hold (points beyond a Real6, or too far apart) is -0.5 to 0.5.
ViewRanges AxesOfPoints(const MeasuredData& d, bool errorBars, bool aroundZero = false);

// The view that shows the points with what `shown` showed, each axis on its own: `shown` joined
// with the points' axis (AxesOfPoints), or the points' axis alone when the join is too wide for a
// view; on Y without the error bars when they make it unusable; an axis no view of the points
// could have stays as it was.
ViewRanges ViewShowingPoints(const ViewRanges& shown, const MeasuredData& d, bool errorBars);

// The residuals y - f(x) of the points, f(x) given point by point as `model`: the same X and
// standard deviations, named `name` (the legend's). `model` must be as long as the points.
MeasuredData ResidualsOf(const MeasuredData& d, const std::vector<Extended>& model, const std::string& name);

// A diagram of points alone, without a sample file: the view's coordinate system (axes at the
// edges when 0 is outside), the diagram's data sets over it in the first colours, the tick labels
// and the legend. Its curves are not drawn (there is no file); one data set has no legend.
void RenderPointsDiagram(Surface& s, const Pane& pane, const CurveDiagram& d, const ViewRanges& axes);

}  // namespace veltrana
