// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// World-to-pixel mappings of a pane, the point primitives and the interval tests of every plot.
#include <cstdint>

#include "core/NumberTypes.h"
#include "plot/Pane.h"
#include "plot/Surface.h"

namespace veltrana {

constexpr int AxisMargin = 25;

struct PixelPoint {
  std::int64_t X = 0, Y = 0;
};
// A point between pixels: a pixel's own coordinates name its top-left corner.
struct ExactPixel {
  Extended X = 0, Y = 0;
};
struct WorldXY {
  Extended U = 0, V = 0;
};

// Pixel X = Left + OriginX + Round(ScaleX*u), Y = Top + OriginY - Round(ScaleY*v), with Left and
// Top the pane's corner. Built once for a drawing and handed to every routine that draws in it.
struct Mapping2D {
  std::int64_t OriginX = 0, OriginY = 0;
  Real6 ScaleX, ScaleY;
  std::int64_t Left = 0, Top = 0;

  // The pixel a world point is drawn at (Round fails beyond the 64-bit range).
  PixelPoint ToPixel(Extended u, Extended v) const;
  // The same without rounding the displacement: where a vector drawing puts the point.
  ExactPixel ToExactPixel(Extended u, Extended v) const;
  // The world point drawn at a pixel: ToPixel's inverse, exact at the pixels ToPixel gives up to
  // the rounding of the displacement.
  WorldXY ToWorld(Extended px, Extended py) const;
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
