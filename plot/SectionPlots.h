// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The two line sections of a two-variable sample file: z against y along the sample row nearest
// to a chosen x, and z against x along the sample column nearest to a chosen y.
#include <string>

#include "core/NumberTypes.h"
#include "plot/Pane.h"
#include "plot/Surface.h"

namespace veltrana {

// h is the horizontal (y) range, v the vertical (z) range. Nothing is drawn when x0 lies outside
// the file's own x interval.
void PlotSectionAtX(Surface& s, const Pane& pane, const std::string& fileName, const AxisRange& h,
                    const AxisRange& v, Extended x0, Color colour);
// h is the horizontal (x) range, v the vertical (z) range. Nothing is drawn when y0 lies outside
// the file's own y interval.
void PlotSectionAtY(Surface& s, const Pane& pane, const std::string& fileName, const AxisRange& h,
                    const AxisRange& v, Extended y0, Color colour);

}  // namespace veltrana
