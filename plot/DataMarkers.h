// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Measured points drawn over a curve diagram: a small square at each point, and where the points
// carry standard deviations and they are asked for, an error bar from y - s to y + s. Everything
// is drawn with the pen's lines, so that every surface (pixels, SVG, a device's drawing) gets the
// same strokes.
#include <cstdint>
#include <span>

#include "core/NumberTypes.h"
#include "plot/Mapping.h"
#include "plot/Pane.h"
#include "plot/Surface.h"

namespace veltrana {

// Half the side of a marker's square, in pixels: the square covers 2*kMarkerHalf + 1 pixels a side.
constexpr int kMarkerHalf = 2;

// The points to draw: x[i], y[i], and sigma[i] when sigma is not empty (then as long as x).
struct MarkerPoints {
  std::span<const Extended> X, Y, Sigma;
};

// Draws the points whose x lies in the horizontal range and whose y in the vertical one (ends
// included, as the curve plot's samples), each a square outline in `colour`, mapped by `mapping`.
// With errorBars and sigmas, a vertical bar through each drawn point from y - s to y + s, cut at the
// vertical range, with a short cross stroke at each end that is not cut. Nothing is drawn outside
// the pane. The pen is left in `colour`.
void DrawDataMarkers(Surface& s, const Pane& pane, const Mapping2D& mapping, const AxisRange& x, const AxisRange& y,
                     const MarkerPoints& points, bool errorBars, Color colour);

// One marker's square outline centred on pixel (x, y) in the pen's colour, cut to the pane: what
// DrawDataMarkers draws at a point, and the legend at a data set's name.
void DrawDataMarker(Surface& s, const Pane& pane, std::int64_t x, std::int64_t y);

}  // namespace veltrana
