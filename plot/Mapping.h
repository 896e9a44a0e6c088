// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// World-to-pixel mappings of a pane, the point primitives and the interval tests of every plot.
#include <cstdint>

#include "core/NumberTypes.h"
#include "plot/Pane.h"
#include "plot/Surface.h"

namespace veltrana {

constexpr int AxisMargin = 25;

// Pixel X = Left + OriginX + Round(ScaleX*u), Y = Top + OriginY - Round(ScaleY*v).
struct Mapping2D {
  std::int64_t OriginX = 0, OriginY = 0;
  Real6 ScaleX, ScaleY;
};

// Pixel X = Left + CentreX + Round(ScaleX*x + ScaleY*y), Y = Top + CentreY - Round(ScaleZ*z + ScaleY*y).
struct Mapping3D {
  std::int64_t CentreX = 0, CentreY = 0, DepthLength = 0;
  Real6 ScaleX, ScaleY, ScaleZ;
};

Mapping2D ComputeMapping2D(const Pane& pane, const AxisRange& h, const AxisRange& v, int margin);
Mapping3D ComputeMapping3D(const Pane& pane, const AxisRange& x, const AxisRange& y, const AxisRange& z,
                           int margin);

// lo <= value <= hi.
bool InRange(Extended value, Extended lo, Extended hi);
// The closed intervals [aMin, aMax] and [bMin, bMax] share a point (tested as four InRange calls).
bool RangesOverlap(Extended aMin, Extended aMax, Extended bMin, Extended bMax);

// Pen width 1, solid pen, solid brush, font "Arial" 8.
void SetupCanvas(Surface& s);
// Brush white, the whole picture filled.
void ClearImage(Surface& s);
// The next point of a polyline: a single pixel when penDown is false (then sets it), else a segment.
void PlotPoint(Surface& s, std::int64_t x, std::int64_t y, bool& penDown);
// FillRect(x - a, y - b, x + a, y + b) with the current brush.
void FillCell(Surface& s, std::int64_t x, std::int64_t y, std::int64_t a, std::int64_t b);

}  // namespace veltrana
