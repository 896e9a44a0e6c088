// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The level section of a two-variable sample file: the cells of the sample grid where z reaches a
// chosen level, filled with the brush over the 2-D system of x and y.
#include <string>

#include "core/NumberTypes.h"
#include "plot/Pane.h"
#include "plot/Surface.h"

namespace veltrana {

// Each cell is one sampling step wide and high, centred on its sample. The brush keeps the colour
// afterwards. Nothing is drawn when the file's x or y interval has no point in common with the
// axis range.
void PlotLevelRegion(Surface& s, const Pane& pane, const std::string& fileName, const AxisRange& x,
                     const AxisRange& y, Extended z0, Color colour);

}  // namespace veltrana
