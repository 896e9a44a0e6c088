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

}  // namespace veltrana
