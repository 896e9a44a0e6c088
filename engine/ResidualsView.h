// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The residuals of a fit, y - f(x) against X, as the picture shows them in place of the diagram:
// the points with axes of their own that fit them, and the zero line they scatter about.
#include <memory>
#include <string>

#include "engine/DiagramView.h"
#include "engine/Parameters.h"
#include "measured/MeasuredData.h"
#include "plot/Surface.h"

namespace veltrana {

struct ResidualsView {
  // X the points' X, Y their residuals; points where the model faults are left out.
  std::shared_ptr<const MeasuredData> Points;
  ViewRanges Axes;
};

// Axes around the points: their X and residual ranges widened by a twentieth on each side, the
// residual range kept about 0 so that the zero line shows; a range of one value (or of none) is
// widened to a unit about it.
ViewRanges ResidualAxes(const MeasuredData& residuals);

// The residuals with their name ("Residuals of NAME") and their axes.
ResidualsView MakeResidualsView(std::shared_ptr<const MeasuredData> residuals);

// The picture of the view in the diagram's pane: the axes, the zero line, a cross of the first
// curve colour at each point, and the legend naming the residuals.
void RenderResidualsView(Surface& s, const WorkingParameters& p, const ResidualsView& view);

// Whether two views show the same points on the same axes.
bool SameResiduals(const ResidualsView& a, const ResidualsView& b);

}  // namespace veltrana
