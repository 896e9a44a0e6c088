// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/CurveBreak.h"

#include <algorithm>

#include "core/NumberTypes.h"

namespace veltrana {

namespace {

// The fraction of the way from a to b (a inside [lo, hi], b beyond one end) at which that end is met.
Extended Fraction(double a, double b, double lo, double hi) {
  if (b > hi) return (Extended(hi) - a) / (Extended(b) - a);
  if (b < lo) return (Extended(lo) - a) / (Extended(b) - a);
  return 1;
}

}  // namespace

WorldPoint EdgeCrossing(const AxisBox& box, double xIn, double yIn, double xOut, double yOut) {
  const Extended tx = Fraction(xIn, xOut, box.XLo, box.XHi), ty = Fraction(yIn, yOut, box.YLo, box.YHi);
  WorldPoint p;
  if (tx <= ty) {
    p.X = xOut > box.XHi ? box.XHi : box.XLo;
    p.Y = static_cast<double>(yIn + tx * (Extended(yOut) - yIn));
  } else {
    p.Y = yOut > box.YHi ? box.YHi : box.YLo;
    p.X = static_cast<double>(xIn + ty * (Extended(xOut) - xIn));
  }
  // The interpolated coordinate may round a hair beyond the box.
  p.X = std::clamp(p.X, box.XLo, box.XHi);
  p.Y = std::clamp(p.Y, box.YLo, box.YHi);
  return p;
}

bool CrossingThrough(const AxisBox& box, double x0, double y0, double x1, double y1, WorldPoint& entry,
                     WorldPoint& exit) {
  const Extended dx = Extended(x1) - x0, dy = Extended(y1) - y0;
  // The fractions of the way between which the segment lies on the inner side of each edge, and
  // the edge that sets each end: 0 and 1 the left and right edges, 2 and 3 the bottom and top.
  Extended t0 = 0, t1 = 1;
  int edge0 = -1, edge1 = -1;
  const Extended p[4] = {-dx, dx, -dy, dy};
  const Extended q[4] = {Extended(x0) - box.XLo, box.XHi - Extended(x0), Extended(y0) - box.YLo,
                         box.YHi - Extended(y0)};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const Extended r = q[i] / p[i];
    if (p[i] < 0 && r > t0) {
      t0 = r;
      edge0 = i;
    } else if (p[i] > 0 && r < t1) {
      t1 = r;
      edge1 = i;
    }
  }
  if (t0 > t1) return false;
  const double edges[4] = {box.XLo, box.XHi, box.YLo, box.YHi};
  auto at = [&](Extended t, int edge) {
    WorldPoint w{static_cast<double>(x0 + t * dx), static_cast<double>(y0 + t * dy)};
    if (edge == 0 || edge == 1) w.X = edges[edge];
    if (edge == 2 || edge == 3) w.Y = edges[edge];
    w.X = std::clamp(w.X, box.XLo, box.XHi);
    w.Y = std::clamp(w.Y, box.YLo, box.YHi);
    return w;
  };
  entry = at(t0, edge0);
  exit = at(t1, edge1);
  return true;
}

}  // namespace veltrana
