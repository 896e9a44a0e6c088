// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The legend of a diagram of several curves: in the pane's top right corner, one line a curve, a
// short stroke and the curve's name, both in the curve's colour. One curve has no legend.
#include <array>
#include <string>
#include <vector>

#include "plot/Pane.h"
#include "plot/Surface.h"

namespace veltrana {

// Height of one line of the legend and the width the box reserves for a character of a name.
constexpr int kLegendLineHeight = 14;
constexpr int kLegendCharWidth = 6;

// Draws the legend of `count` curves (nothing for one or none); names[c] names curve c, and a
// curve without a name is called "Curve c+1". Leaves pen, brush and font as it found them.
void DrawCurveLegend(Surface& s, const Pane& pane, int count, const std::vector<std::string>& names,
                     const std::array<Color, 10>& colours);

// The name the legend shows for curve c.
std::string LegendName(const std::vector<std::string>& names, int c);

}  // namespace veltrana
