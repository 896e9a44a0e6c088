// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/AreaFill.h"

#include <algorithm>
#include <cstdint>

#include "core/FloatOps.h"
#include "plot/Mapping.h"

namespace veltrana {

// Shades the area between a curve and the X axis. FillUnderCurve maps the wanted interval to pixel
// columns, takes each column back to a world X, evaluates the curve there and fills one strip in
// the colour it was given; LightTint makes a pale colour for such a fill.
Color LightTint(Color c) {
  Color tint = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const Color channel = c >> shift & 0xFF;
    // Integer division rounds down: 0 becomes 191, 100 becomes 216 and 255 stays.
    tint |= (channel + (255 - channel) * 3 / 4) << shift;
  }
  return tint;
}

void FillUnderCurve(Surface& s, const Pane& pane, const AxisRange& x, const AxisRange& y, Real6 from, Real6 to,
                    const std::function<Real6(Real6)>& value, Color colour) {
  const Mapping2D m = ComputeMapping2D(pane, x, y, AxisMargin);
  const Extended xLo = std::min<Extended>(x.Min, x.Max), xHi = std::max<Extended>(x.Min, x.Max);
  const Extended yLo = std::min<Extended>(y.Min, y.Max), yHi = std::max<Extended>(y.Min, y.Max);
  const Extended lo = std::max<Extended>(std::min<Extended>(from, to), xLo);
  const Extended hi = std::min<Extended>(std::max<Extended>(from, to), xHi);
  if (!(lo <= hi)) return;
  const std::int64_t left = pane.Left + m.OriginX, top = pane.Top + m.OriginY;
  const std::int64_t a = left + Round(m.ScaleX * lo), b = left + Round(m.ScaleX * hi);
  // If the range leaves out 0, the nearer end is the base: for 2 to 5 the strips start at 2.
  const std::int64_t axisRow = top - Round(m.ScaleY * std::clamp<Extended>(0, yLo, yHi));
  const BrushState kept = s.Brush;
  s.Brush = {colour, BrushStyle::Solid};
  for (std::int64_t px = std::min(a, b); px <= std::max(a, b); ++px) {
    // Rounding to pixels can land just outside the interval, so X is clamped before it becomes the
    // argument.
    const Real6 u(std::clamp<Extended>(DivideBy(static_cast<Extended>(px - left), m.ScaleX), lo, hi));
    const std::int64_t row = top - Round(m.ScaleY * std::clamp<Extended>(value(u), yLo, yHi));
    s.FillRect(px, std::min(row, axisRow), px + 1, std::max(row, axisRow) + 1);
  }
  s.Brush = kept;
}

}  // namespace veltrana
