// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The area between a curve and the X axis, filled column by column in a light tint under the
// curves of a diagram, so that the curves and the axes stay on top of it.
#include <functional>

#include "core/NumberTypes.h"
#include "plot/Pane.h"
#include "plot/Surface.h"

namespace veltrana {

// The colour three quarters of the way from c to white.
Color LightTint(Color c);

// Fills, in every pixel column whose X lies in [from, to] and in the horizontal axis range, the
// span between Y = 0 and the curve's value there, both held within the vertical axis range. The
// column's X is the pixel taken back to the world and rounded to Real6, as every argument is.
// The brush is left as it was; errors of the function pass through.
void FillUnderCurve(Surface& s, const Pane& pane, const AxisRange& x, const AxisRange& y, Real6 from, Real6 to,
                    const std::function<Real6(Real6)>& value, Color colour);

}  // namespace veltrana
