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

// A tick down from (x, y) with its label below; a tick left of (x, y) with its label left and above.
TickMark TickX(std::int64_t x, std::int64_t y, const std::string& label) {
  return TickMark{x, y, x, y + kTickLength, x - 10, y + 6, label};
}

TickMark TickY(std::int64_t x, std::int64_t y, const std::string& label) {
  return TickMark{x, y, x - kTickLength, y, x - 30, y - 6, label};
}

}  // namespace

void DrawTickX(Surface& s, std::int64_t x, std::int64_t y, Extended value, int width, int decimals) {
  s.DrawTick(TickX(x, y, TickLabel(value, width, decimals)), 1);
}

void DrawTickY(Surface& s, std::int64_t x, std::int64_t y, Extended value, int width, int decimals) {
  s.DrawTick(TickY(x, y, TickLabel(value, width, decimals)), 1);
}

void DrawTicksX(Surface& s, const Pane& pane, std::int64_t ox, std::int64_t oy, int width, int decimals,
                Extended scale, const AxisRange& range) {
  const std::int64_t left = pane.Left + ox, y = pane.Top + oy;
  ForEachTickRun(range, range.Min, range.Max, scale, width, decimals,
                 [&](std::int64_t p, const std::string& label, std::uint64_t count) {
                   s.DrawTick(TickX(left + p, y, label), count);
                 });
}

void DrawTicksY(Surface& s, const Pane& pane, std::int64_t ox, std::int64_t oy, int width, int decimals,
                Extended scale, const AxisRange& range) {
  const std::int64_t x = pane.Left + ox, top = pane.Top + oy;
  ForEachTickRun(range, range.Min, range.Max, scale, width, decimals,
                 [&](std::int64_t p, const std::string& label, std::uint64_t count) {
                   s.DrawTick(TickY(x, top - p, label), count);
                 });
}

void DrawTicksDepth(Surface& s, const Pane& pane, std::int64_t ox, std::int64_t oy, int width, int decimals,
                    Extended scale, const AxisRange& range) {
  const std::int64_t x = pane.Left + ox, y = pane.Top + oy;
  ForEachTickRun(range, -Extended(range.Max), range.Max, scale, width, decimals,
                 [&](std::int64_t p, const std::string& label, std::uint64_t count) {
                   s.DrawTick(TickY(x + p, y - p, label), count);
                 });
}

}  // namespace veltrana
