// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the Area command and analyze area compute from the working parameters: the integral of the
// selected curve function from SearchMin to SearchMax with XError as the absolute tolerance.
#include <string>

#include "analysis/Quadrature.h"
#include "engine/AreaShading.h"
#include "engine/DiagramCurve.h"
#include "engine/Parameters.h"

namespace veltrana {

// The area, its Value held as Real6 (a value beyond the Real6 range is "Floating point overflow").
AreaResult RunArea(const WorkingParameters& p);

// The words for an area whose tolerance was not met, saying why: the bisections ran out, a piece
// (named by its middle) cannot be halved, or the tolerance is below the estimate floor of the
// Real6 values (named). Empty for an area that met it.
std::string AreaShortfallText(const AreaResult& r);

// The fill that shows the area: the selected curve over the search interval, in the colour of the
// first curve of the diagram that is that curve (the first curve's colour when none is).
AreaShading ShadingOf(const WorkingParameters& p, const CurveDiagram& diagram);

// Fills the area of p.Shading, when there is one, into the whole picture's pane with the axis
// ranges x and y, before the axes and the curves are drawn over it.
void FillArea(Surface& s, const WorkingParameters& p, const AxisRange& x, const AxisRange& y);

}  // namespace veltrana
