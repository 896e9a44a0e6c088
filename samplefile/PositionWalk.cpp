// SPDX-License-Identifier: GPL-2.0-or-later
#include "samplefile/PositionWalk.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/Errors.h"

namespace veltrana {

namespace {

constexpr std::int64_t kLow = std::int64_t{1} << 39;   // the smallest multiple of u in the range
constexpr std::int64_t kHigh = std::int64_t{1} << 40;  // the first multiple beyond it

// After the real step x -> next: how many further steps of the same increment are certain to be
// exact, and that increment. All in units of the spacing u of x's range, where x = X u exactly.
struct Run {
  std::uint64_t Steps = 0;
  Extended Increment = 0;
};

Run SameIncrementRun(Real6 x, Real6 next, Extended limit) {
  if (x == 0) return {};
  const int e = std::ilogb(x.Value());
  if (std::ilogb(next.Value()) != e || (x < 0) != (next < 0)) return {};
  const Extended u = std::ldexp(1.0L, e - 39);
  const auto X = static_cast<std::int64_t>(Extended(x) / u);
  const auto N = static_cast<std::int64_t>(Extended(next) / u);  // the same range: exact
  const std::int64_t d = N - X;
  if (d <= 0) return {};
  // Further steps j = 1..m from N are exact while every position before them plus one spacing
  // beyond the next stays inside the range: there the sum x + step is in the range too.
  std::int64_t m = 0;
  if (X > 0) {
    if (N + 1 >= kHigh) return {};
    m = (kHigh - 2 - N) / d;
  } else {
    if (-N - 1 < kLow) return {};
    m = (-N - 1 - kLow) / d;
  }
  // Positions N + j d must not exceed the limit.
  const Extended l = std::floor(limit / u);
  const Extended room = l - static_cast<Extended>(N);
  if (room < Extended(d)) return {};
  if (room < static_cast<Extended>(m) * d) m = static_cast<std::int64_t>(room / d);
  if (m <= 0) return {};
  return {static_cast<std::uint64_t>(m), Extended(d) * u};
}

}  // namespace

Walked WalkPositions(Real6& x, Real6 step, std::uint64_t steps, Extended limit) {
  if (!(step > 0)) throw std::invalid_argument("WalkPositions needs a positive step");
  Walked w;
  while (w.Steps < steps) {
    Real6 next;
    try {
      next = Real6(Extended(x) + Extended(step));
    } catch (const FloatOverflow&) {
      w.End = WalkEnd::Overflow;
      return w;
    }
    if (Extended(next) > limit) {
      w.End = WalkEnd::AboveLimit;
      return w;
    }
    if (next == x) {
      w.End = WalkEnd::Stuck;
      return w;
    }
    ++w.Steps;
    const Run run = SameIncrementRun(x, next, limit);
    const std::uint64_t leap = std::min(run.Steps, steps - w.Steps);
    if (leap > 0) {
      // N + leap d is a multiple of u below 2^40 u in magnitude: exact, and a Real6.
      next = Real6(Extended(next) + static_cast<Extended>(leap) * run.Increment);
      w.Steps += leap;
    }
    x = next;
  }
  return w;
}

void PositionCursor::Step() {
  const Real6 x(x_);
  const Real6 next(Extended(x) + Extended(step_));
  const Run run = SameIncrementRun(x, next, std::numeric_limits<Extended>::infinity());
  left_ = run.Steps;
  increment_ = static_cast<double>(run.Increment);
  x_ = next.Value();
}

std::uint64_t PositionCursor::LeapTo(Extended bound) {
  Real6 x(x_);
  const Walked w = WalkPositions(x, step_, UINT64_MAX, bound);
  x_ = x.Value();
  left_ = 0;
  return w.Steps;
}

void PositionCursor::Finish(Extended end) {
  LeapTo(end);
  // The step after the last position: beyond the end, or the overflow that ends the loop.
  Next();
}

Real6 PositionAt(Real6 start, Real6 step, std::uint64_t k) {
  Real6 x = start;
  const Walked w = WalkPositions(x, step, k, std::numeric_limits<Extended>::infinity());
  if (w.Steps != k) throw std::logic_error("PositionAt beyond the end of the loop");
  return x;
}

}  // namespace veltrana
