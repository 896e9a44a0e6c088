// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The coordinate system of a zoomed or panned view of a curve diagram: the axes where world 0 is,
// or along the inner rectangle's left and bottom edges when 0 lies outside the view, and ticks at
// round values (1, 2 or 5 times a power of ten, 4 to 10 an axis) labelled with as many decimals as
// tell them apart, or in scientific form on a huge or a tiny view.
#include <cstdint>
#include <string>

#include "core/NumberTypes.h"
#include "plot/Pane.h"
#include "plot/Surface.h"

namespace veltrana {

// The ticks of one axis of a view: at First + i * Step for i from 0 to Count - 1.
struct RoundTicks {
  Extended Step = 1;  // Mantissa * 10^Exponent
  int Mantissa = 1, Exponent = 0;
  std::int64_t FirstMultiple = 0;  // First = FirstMultiple * Step
  int Count = 0;
  int Decimals = 0;  // digits after the point that tell two neighbouring ticks apart
  // Labels in scientific form: the largest tick lies below kFixedFrom or from kFixedBelow on.
  bool Scientific = false;
};

// The magnitudes of the largest tick between which an axis is labelled in fixed point.
constexpr Extended kFixedFrom = 1e-4L, kFixedBelow = 1e10L;

// True where numbers whose largest magnitude is `largest` are written in scientific form: below
// kFixedFrom or from kFixedBelow on.
inline bool ScientificMagnitude(Extended largest) { return largest < kFixedFrom || largest >= kFixedBelow; }

// The round ticks of the closed interval [min, max] (min < max).
RoundTicks ChooseRoundTicks(Extended min, Extended max);

// Tick i's value as its label shows it, "0" for zero: fixed point with the ticks' decimals, or in
// scientific form, its exact digits without trailing zeros ("2.5e-8", "-1e12").
std::string RoundTickLabel(const RoundTicks& ticks, int i);

// An end of a view's range in scientific form, with a digit more than the ticks of `ticks` show so
// that a deep zoom still tells its two ends apart: "1.23456e40", "-2.5e-8" (trailing zeros left
// out, a point as separator), "0" for zero.
std::string ScientificViewEnd(Extended value, const RoundTicks& ticks);

// Draws the view's system over the pane: axis lines across the inner rectangle, the ticks and
// their labels, in the colour. The ranges' Del is not read.
void DrawViewAxes2D(Surface& s, const Pane& pane, const AxisRange& h, const AxisRange& v, Color colour);

}  // namespace veltrana
