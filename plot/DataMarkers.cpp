// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/DataMarkers.h"

#include <algorithm>

namespace veltrana {

namespace {

// A stroke leaves out its end pixel, and a larger picture covers the pen square's reach toward it:
// a run drawn from both ends covers its end pixels' blocks whole and nothing past them, at every
// scale, and at scale 1 exactly the pixels from a to b. A run of one pixel is one stroke past it.
void Run(Surface& s, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
  if (x0 == x1 && y0 == y1) {
    s.MoveTo(x0, y0);
    s.LineTo(x0 + 1, y0);
    return;
  }
  s.MoveTo(x0, y0);
  s.LineTo(x1, y1);
  s.MoveTo(x1, y1);
  s.LineTo(x0, y0);
}

// A level run of pixels from x0 to x1 (both drawn) on row y, cut to the pane.
void Level(Surface& s, const Pane& pane, std::int64_t x0, std::int64_t x1, std::int64_t y) {
  if (y < pane.Top || y >= pane.Bottom) return;
  x0 = std::max<std::int64_t>(x0, pane.Left);
  x1 = std::min<std::int64_t>(x1, pane.Right - 1);
  if (x0 > x1) return;
  Run(s, x0, y, x1, y);
}

// An upright run of pixels from y0 to y1 (both drawn, y0 <= y1) in column x, cut to the pane.
void Upright(Surface& s, const Pane& pane, std::int64_t x, std::int64_t y0, std::int64_t y1) {
  if (x < pane.Left || x >= pane.Right) return;
  y0 = std::max<std::int64_t>(y0, pane.Top);
  y1 = std::min<std::int64_t>(y1, pane.Bottom - 1);
  if (y0 > y1) return;
  Run(s, x, y0, x, y1);
}

}  // namespace

void DrawDataMarkers(Surface& s, const Pane& pane, const Mapping2D& mapping, const AxisRange& x, const AxisRange& y,
                     const MarkerPoints& points, bool errorBars, Color colour) {
  s.Pen.Colour = colour;
  const Extended xMin = x.Min, xMax = x.Max, yMin = y.Min, yMax = y.Max;
  const std::size_t n = std::min(points.X.size(), points.Y.size());
  const bool bars = errorBars && points.Sigma.size() >= n;
  constexpr int h = kMarkerHalf;
  for (std::size_t i = 0; i < n; ++i) {
    const Extended u = points.X[i], v = points.Y[i];
    if (!InRange(u, xMin, xMax) || !InRange(v, yMin, yMax)) continue;
    const PixelPoint p = mapping.ToPixel(u, v);
    if (bars && points.Sigma[i] > 0) {
      const Extended lo = v - points.Sigma[i], hi = v + points.Sigma[i];
      const PixelPoint top = mapping.ToPixel(u, std::min(hi, yMax));
      const PixelPoint bottom = mapping.ToPixel(u, std::max(lo, yMin));
      Upright(s, pane, p.X, top.Y, bottom.Y);
      if (hi <= yMax) Level(s, pane, p.X - h, p.X + h, top.Y);
      if (lo >= yMin) Level(s, pane, p.X - h, p.X + h, bottom.Y);
    }
    DrawDataMarker(s, pane, p.X, p.Y);
  }
}

void DrawDataMarker(Surface& s, const Pane& pane, std::int64_t x, std::int64_t y) {
  constexpr int h = kMarkerHalf;
  Level(s, pane, x - h, x + h, y - h);
  Level(s, pane, x - h, x + h, y + h);
  Upright(s, pane, x - h, y - h + 1, y + h - 1);
  Upright(s, pane, x + h, y - h + 1, y + h - 1);
}

}  // namespace veltrana
