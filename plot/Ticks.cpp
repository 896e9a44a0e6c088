// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/FloatOps.h"
#include "plot/CoordinateSystems.h"

namespace veltrana {

namespace {

// Calls draw(t) for t = -Del, -2Del, ... while t >= lo, then for t = Del, 2Del, ... while t <= hi,
// each t the previous one plus or minus Del stored as Real6.
template <typename Draw>
void ForEachTick(Real6 del, Extended lo, Extended hi, Draw draw) {
  // A zero Del would draw at the origin, and a negative one would walk away from the bound it is
  // tested against until the count ran out.
  if (!(Extended(del) > 0)) return;
  for (const int sign : {-1, 1}) {
    Real6 t(sign * Extended(del));
    // Bounds are inclusive: Del = 1, lo = -1 and hi = 2.5 give -1, then 1 and 2.
    for (int count = 0; count < kMaxTicksPerSide && (sign < 0 ? Extended(t) >= lo : Extended(t) <= hi);
         ++count) {
      draw(t);
      const Real6 next(Extended(t) + sign * Extended(del));
      // Once Del is too small to change t after rounding, the same tick would repeat up to the
      // count limit.
      if (next == t) break;
      t = next;
    }
  }
}

}  // namespace

void DrawTickX(Surface& s, std::int64_t x, std::int64_t y, Extended value, int width, int decimals) {
  s.MoveTo(x, y);
  s.LineTo(x, y + kTickLength);
  // The label is cut to four characters, so with one decimal -12.5 shows as "-12.".
  s.TextOut(x - 10, y + 6, TickLabel(value, width, decimals));
}

void DrawTickY(Surface& s, std::int64_t x, std::int64_t y, Extended value, int width, int decimals) {
  s.MoveTo(x, y);
  s.LineTo(x - kTickLength, y);
  s.TextOut(x - 30, y - 6, TickLabel(value, width, decimals));
}

void DrawTicksX(Surface& s, const Pane& pane, std::int64_t ox, std::int64_t oy, int width, int decimals,
                Extended scale, const AxisRange& range) {
  const std::int64_t left = pane.Left + ox, y = pane.Top + oy;
  ForEachTick(range.Del, range.Min, range.Max, [&](Real6 t) {
    // Only the scaled value is rounded, so moving the pane or offset shifts all ticks equally.
    DrawTickX(s, left + Round(scale * t), y, t, width, decimals);
  });
}

void DrawTicksY(Surface& s, const Pane& pane, std::int64_t ox, std::int64_t oy, int width, int decimals,
                Extended scale, const AxisRange& range) {
  const std::int64_t x = pane.Left + ox, top = pane.Top + oy;
  ForEachTick(range.Del, range.Min, range.Max, [&](Real6 t) {
    // Surface y grows downwards, hence the minus: scale 20 and t = 1.5 land 30 above top.
    DrawTickY(s, x, top - Round(scale * t), t, width, decimals);
  });
}

void DrawTicksDepth(Surface& s, const Pane& pane, std::int64_t ox, std::int64_t oy, int width, int decimals,
                    Extended scale, const AxisRange& range) {
  const std::int64_t x = pane.Left + ox, y = pane.Top + oy;
  // The lower bound mirrors Max; Min plays no part here.
  ForEachTick(range.Del, -Extended(range.Max), range.Max, [&](Real6 t) {
    // One rounded offset serves both directions, keeping ticks exactly on the diagonal.
    const std::int64_t p = Round(scale * t);
    DrawTickY(s, x + p, y - p, t, width, decimals);
  });
}

}  // namespace veltrana
