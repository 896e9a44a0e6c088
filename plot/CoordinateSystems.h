// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The 2-D and the oblique 3-D coordinate systems: axis lines through world 0 across the pane's
// inner rectangle, ticks going outward from the origin and their labels.
#include <cstdint>

#include "core/NumberTypes.h"
#include "plot/Pane.h"
#include "plot/Surface.h"
#include "plot/TickLabel.h"

namespace veltrana {

constexpr int kTickLength = 5;

void DrawAxes2D(Surface& s, const Pane& pane, const AxisRange& h, const AxisRange& v, Color colour);
// The three ranges are drawn symmetric about the origin: each Min is taken as -Max.
void DrawAxes3D(Surface& s, const Pane& pane, const AxisRange& x, const AxisRange& y, const AxisRange& z,
                Color colour);

// Ticks at multiples of range.Del accumulated as Real6, the negative side first, none at 0.
// Nothing is drawn for a Del that is not positive, and a side stops where adding Del no longer
// changes the accumulated value. Ticks closer than a pixel are handed to the surface run by run
// (plot/TickWalk.h), each run's tick to be drawn as often as the run has ticks (Surface::DrawTick):
// the picture is the one every tick drawn in turn gives.
void DrawTicksX(Surface& s, const Pane& pane, std::int64_t ox, std::int64_t oy, int width, int decimals,
                Extended scale, const AxisRange& range);
void DrawTicksY(Surface& s, const Pane& pane, std::int64_t ox, std::int64_t oy, int width, int decimals,
                Extended scale, const AxisRange& range);
// The 45-degree depth axis; its negative side runs down to -range.Max.
void DrawTicksDepth(Surface& s, const Pane& pane, std::int64_t ox, std::int64_t oy, int width, int decimals,
                    Extended scale, const AxisRange& range);

// A tick down from (x, y) with its label below; a tick left of (x, y) with its label left and above.
void DrawTickX(Surface& s, std::int64_t x, std::int64_t y, Extended value, int width, int decimals);
void DrawTickY(Surface& s, std::int64_t x, std::int64_t y, Extended value, int width, int decimals);

}  // namespace veltrana
