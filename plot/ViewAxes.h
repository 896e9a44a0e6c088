// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The coordinate system of a zoomed or panned view of a curve diagram: the axes where world 0 is,
// or along the inner rectangle's left and bottom edges when 0 lies outside the view, and ticks at
// round values (1, 2 or 5 times a power of ten, 4 to 10 an axis) labelled with as many decimals as
// tell them apart.
#include <cstdint>
#include <string>

#include "core/NumberTypes.h"
#include "plot/Pane.h"
#include "plot/Surface.h"

namespace veltrana {

// The ticks of one axis of a view: at First + i * Step for i from 0 to Count - 1.
struct RoundTicks {
  Extended Step = 1;
  std::int64_t FirstMultiple = 0;  // First = FirstMultiple * Step
  int Count = 0;
  int Decimals = 0;  // digits after the point that tell two neighbouring ticks apart
};

// The round ticks of the closed interval [min, max] (min < max).
RoundTicks ChooseRoundTicks(Extended min, Extended max);

// Tick i's value as its label shows it: fixed point with the ticks' decimals, "0" for zero.
std::string RoundTickLabel(const RoundTicks& ticks, int i);

// What of the view's system is drawn: all of it in its order, or its lines (axes and ticks) and
// its labels apart, so that the labels can come after the curves.
enum class ViewAxesLayer { All, Lines, Labels };

// Draws the view's system over the pane: axis lines across the inner rectangle, the ticks and
// their labels, in the colour. The ranges' Del is not read.
void DrawViewAxes2D(Surface& s, const Pane& pane, const AxisRange& h, const AxisRange& v, Color colour,
                    ViewAxesLayer layer = ViewAxesLayer::All);

}  // namespace veltrana
