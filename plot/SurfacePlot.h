// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The surface view of a two-variable sample file: an oblique wire frame of lines of constant y and
// lines of constant x, over the 3-D coordinate system drawn with the same pane and ranges.
#include <string>

#include "core/NumberTypes.h"
#include "plot/Pane.h"
#include "plot/Surface.h"

namespace veltrana {

// Intervals between the wire-frame lines of constant y and of constant x: six lines each.
constexpr int SurfaceLinesY = 5;
constexpr int SurfaceLinesX = 5;

// Nothing is drawn when the file's x or y interval has no point in common with the axis range.
void PlotSurface(Surface& s, const Pane& pane, const std::string& fileName, const AxisRange& x,
                 const AxisRange& y, const AxisRange& z, Color colour);

}  // namespace veltrana
