// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The legend of a diagram of several curves: in the pane's top right corner, one line a curve, a
// short stroke in the curve's colour and the curve's name in black. One curve has no legend.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plot/Pane.h"
#include "plot/Surface.h"

namespace veltrana {

// Height of one line of the legend and the width the box reserves at least for a character of a name.
constexpr int kLegendLineHeight = 14;
constexpr int kLegendCharWidth = 6;

// Draws the legend of `count` curves (nothing for one or none); names[c] names curve c, and a
// curve without a name is called "Curve c+1". The box takes at most half the pane's width; a name
// too wide for it is cut and ends in "…". Leaves pen, brush and font as it found them.
void DrawCurveLegend(Surface& s, const Pane& pane, int count, const std::vector<std::string>& names,
                     const std::array<Color, 10>& colours);

// The same, with the lines whose `asMarker` is set (data sets) showing a data marker's square
// (plot/DataMarkers.h) centred where a curve's stroke would be, instead of the stroke.
void DrawCurveLegend(Surface& s, const Pane& pane, int count, const std::vector<std::string>& names,
                     const std::array<Color, 10>& colours, const std::array<bool, 10>& asMarker);

// The name the legend shows for curve c.
std::string LegendName(const std::vector<std::string>& names, int c);

// The width a name takes in the legend on surface s: what the surface draws, at least the reserved
// width of its characters.
std::int64_t LegendTextWidth(const Surface& s, const std::string& text);

// The name as the legend shows it within `room` pixels: whole when it fits, else its longest start
// that fits with "…" after it (at least the "…").
std::string FitLegendName(const Surface& s, const std::string& name, std::int64_t room);

}  // namespace veltrana
