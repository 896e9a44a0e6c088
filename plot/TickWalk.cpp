// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/TickWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "core/Errors.h"
#include "core/FloatOps.h"
#include "plot/TickLabel.h"
#include "samplefile/PositionWalk.h"

namespace veltrana {

namespace {

// The bounds below are exact up to a few extended roundings; a leap stops this share short of them
// and the ticks left (at most one or two, as consecutive ticks differ by 2^-41 of their value at
// least) are stepped over one by one and compared exactly.
constexpr Extended kShortOf = 1 - 0x1p-50L;

// A magnitude below which every tick beyond a (same sign) keeps a's label: the label shows the
// leading characters of the rounded value, so it changes only where the last digit it shows does.
Extended LabelEnd(Extended a, int sign, int width, int decimals) {
  const std::string n = FixedText(a, 0, decimals);
  const std::size_t signChars = sign < 0 ? 1 : 0;
  const std::size_t full = signChars + n.size();
  const auto field = static_cast<std::size_t>(std::max(width, 0));
  const std::size_t before = (field > full ? field - full : 0) + signChars;
  const std::size_t visible = before >= kLabelMaxChars ? 0 : std::min(kLabelMaxChars - before, n.size());
  const std::size_t point = n.find('.');
  const std::size_t whole = point == std::string::npos ? n.size() : point;
  int unit = 0;  // the last character shown stands for 10^unit
  if (visible >= n.size()) {
    unit = -decimals;
  } else if (visible == 0) {
    unit = static_cast<int>(whole);
  } else {
    const std::size_t last = visible - 1;
    if (point != std::string::npos && last > point)
      unit = -static_cast<int>(last - point);
    else
      unit = static_cast<int>(whole) - 1 - static_cast<int>(std::min(last, whole - 1));
  }
  const Extended step = std::pow(10.0L, static_cast<Extended>(unit));
  const Extended shown = std::floor(std::strtold(n.c_str(), nullptr) / step * (1 + 1e-12L));
  // The rounded value's next multiple of that digit, less the half unit that rounds up to it.
  return (shown + 1) * step - 0.5L * std::pow(10.0L, static_cast<Extended>(-decimals));
}

// A magnitude below which every tick keeps pixel offset p.
Extended PixelEnd(std::int64_t p, Extended scale) {
  if (scale == 0) return std::numeric_limits<Extended>::infinity();
  return (std::fabs(static_cast<Extended>(p)) + 0.5L) / std::fabs(scale);
}

}  // namespace

void WalkTickRuns(Real6 del, int sign, Extended bound, Extended scale, int width, int decimals,
                  const std::function<void(std::int64_t, const std::string&, std::uint64_t)>& draw) {
  if (!(Extended(del) > 0)) return;
  Real6 a = del;  // the magnitude of the current tick
  if (!(Extended(a) <= bound)) return;
  // The pixel and label of the run's first tick, each tick's worked out once: the tick that ends a
  // run starts the next.
  const Extended first = sign * Extended(a);
  std::int64_t p = Round(scale * first);
  std::string label = TickLabel(first, width, decimals);
  for (;;) {
    const Extended end = std::min({LabelEnd(a, sign, width, decimals), PixelEnd(p, scale), bound}) * kShortOf;
    std::uint64_t count = 1;  // the ticks of this run so far
    std::int64_t nextP = 0;
    std::string nextLabel;
    for (;;) {
      // Every position up to `end` lies in this run; the ones after it are compared one by one.
      count += WalkPositions(a, del, std::numeric_limits<std::uint64_t>::max(), end).Steps;
      Real6 next = a;
      const Walked w = WalkPositions(next, del, 1, bound);
      if (w.End == WalkEnd::Overflow) {
        draw(p, label, count);
        throw FloatOverflow();
      }
      if (w.Steps == 0) {  // beyond the bound, or Del no longer moves the tick
        draw(p, label, count);
        return;
      }
      a = next;
      const Extended u = sign * Extended(a);
      nextP = Round(scale * u);
      nextLabel = TickLabel(u, width, decimals);
      if (nextP != p || nextLabel != label) break;
      ++count;
    }
    draw(p, label, count);
    p = nextP;
    label = std::move(nextLabel);
  }
}

}  // namespace veltrana
