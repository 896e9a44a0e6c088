// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The residuals of a fit, y - f(x) against X, as the picture shows them in place of the diagram:
// the points with axes of their own that fit them, symmetric about the zero they scatter about.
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

// Axes around the points, symmetric about 0 in Y (engine/DiagramData.h AxesOfPoints).
ViewRanges ResidualAxes(const MeasuredData& residuals);

// The residuals (named as the title shows them) with their axes.
ResidualsView MakeResidualsView(std::shared_ptr<const MeasuredData> residuals);

// The picture of the view in the diagram's pane: its axes, the points' markers in the first colour
// and their name as a title.
void RenderResidualsView(Surface& s, const WorkingParameters& p, const ResidualsView& view);

// Whether two views show the same points on the same axes.
bool SameResiduals(const ResidualsView& a, const ResidualsView& b);

}  // namespace veltrana
