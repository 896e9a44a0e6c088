// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>

#include "plot/CoordinateSystems.h"
#include "plot/TickWalk.h"

namespace veltrana {

namespace {

// The two sides of an axis, the negative one first, each from the origin outwards: ticks at
// -Del, -2 Del, ... while t >= lo, then at Del, 2 Del, ... while t <= hi.
template <typename Draw>
void ForEachTickRun(const AxisRange& range, Extended lo, Extended hi, Extended scale, int width, int decimals,
                    Draw draw) {
  WalkTickRuns(range.Del, -1, -lo, scale, width, decimals, draw);
  WalkTickRuns(range.Del, 1, hi, scale, width, decimals, draw);
}

void TickX(Surface& s, std::int64_t x, std::int64_t y, const std::string& label) {
  s.MoveTo(x, y);
  s.LineTo(x, y + kTickLength);
  s.TextOut(x - 10, y + 6, label);
}

void TickY(Surface& s, std::int64_t x, std::int64_t y, const std::string& label) {
  s.MoveTo(x, y);
  s.LineTo(x - kTickLength, y);
  s.TextOut(x - 30, y - 6, label);
}

}  // namespace

void DrawTickX(Surface& s, std::int64_t x, std::int64_t y, Extended value, int width, int decimals) {
  TickX(s, x, y, TickLabel(value, width, decimals));
}

void DrawTickY(Surface& s, std::int64_t x, std::int64_t y, Extended value, int width, int decimals) {
  TickY(s, x, y, TickLabel(value, width, decimals));
}

void DrawTicksX(Surface& s, const Pane& pane, std::int64_t ox, std::int64_t oy, int width, int decimals,
                Extended scale, const AxisRange& range) {
  const std::int64_t left = pane.Left + ox, y = pane.Top + oy;
  ForEachTickRun(range, range.Min, range.Max, scale, width, decimals,
                 [&](std::int64_t p, const std::string& label) { TickX(s, left + p, y, label); });
}

void DrawTicksY(Surface& s, const Pane& pane, std::int64_t ox, std::int64_t oy, int width, int decimals,
                Extended scale, const AxisRange& range) {
  const std::int64_t x = pane.Left + ox, top = pane.Top + oy;
  ForEachTickRun(range, range.Min, range.Max, scale, width, decimals,
                 [&](std::int64_t p, const std::string& label) { TickY(s, x, top - p, label); });
}

void DrawTicksDepth(Surface& s, const Pane& pane, std::int64_t ox, std::int64_t oy, int width, int decimals,
                    Extended scale, const AxisRange& range) {
  const std::int64_t x = pane.Left + ox, y = pane.Top + oy;
  ForEachTickRun(range, -Extended(range.Max), range.Max, scale, width, decimals,
                 [&](std::int64_t p, const std::string& label) { TickY(s, x + p, y - p, label); });
}

}  // namespace veltrana
