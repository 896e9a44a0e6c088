// SPDX-License-Identifier: GPL-2.0-or-later
// The leaps over a sampling loop's positions against the loop itself, one step at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "samplefile/PositionWalk.h"

namespace veltrana {
namespace {

constexpr Extended kNoLimit = std::numeric_limits<Extended>::infinity();

// The loop as the writer and the readers run it, up to `count` positions, an overflow, or a step
// that does not move x.
std::vector<Real6> Sequential(Real6 start, Real6 step, std::size_t count, WalkEnd* end = nullptr) {
  std::vector<Real6> xs{start};
  if (end) *end = WalkEnd::Done;
  while (xs.size() < count) {
    try {
      const Real6 next(Extended(xs.back()) + Extended(step));
      if (next == xs.back()) {
        if (end) *end = WalkEnd::Stuck;
        break;
      }
      xs.push_back(next);
    } catch (const FloatOverflow&) {
      if (end) *end = WalkEnd::Overflow;
      break;
    }
  }
  return xs;
}

// From positions k (every `stride`-th, and each first position past a change of exponent), leaps
// of several lengths land where the loop is.
void ExpectLeapsMatch(Real6 start, Real6 step, std::size_t count, std::size_t stride) {
  WalkEnd end;
  const std::vector<Real6> xs = Sequential(start, step, count, &end);
  if (end != WalkEnd::Done) {
    // The loop ends early: a leap beyond its end stops where the loop does, for the same reason.
    Real6 x = start;
    const Walked w = WalkPositions(x, step, count, kNoLimit);
    EXPECT_EQ(w.End, end);
    EXPECT_EQ(w.Steps + 1, xs.size());
    EXPECT_EQ(x.Value(), xs.back().Value());
  }
  std::vector<std::size_t> starts;
  for (std::size_t k = 0; k < xs.size(); k += stride) starts.push_back(k);
  for (std::size_t k = 1; k < xs.size(); ++k)
    if (std::ilogb(xs[k].Value()) != std::ilogb(xs[k - 1].Value()) || (xs[k] < 0) != (xs[k - 1] < 0)) {
      starts.push_back(k - 1);
      if (k >= 3) starts.push_back(k - 3);
    }
  int checked = 0;
  for (const std::size_t k : starts) {
    for (const std::size_t m : {std::size_t{1}, std::size_t{2}, std::size_t{7}, stride, xs.size() / 3, xs.size()}) {
      if (k + m >= xs.size()) continue;
      Real6 x = xs[k];
      const Walked w = WalkPositions(x, step, m, kNoLimit);
      ASSERT_EQ(w.Steps, m) << "from k=" << k;
      ASSERT_EQ(w.End, WalkEnd::Done);
      ASSERT_EQ(x.Value(), xs[k + m].Value()) << "k=" << k << " m=" << m << " step=" << step.Value();
      ++checked;
    }
    if (k > 0) {
      ASSERT_EQ(PositionAt(start, step, k).Value(), xs[k].Value()) << "k=" << k;
      ++checked;
    }
  }
  if (xs.size() > 20) {
    EXPECT_GT(checked, 10);
  }
}

struct WalkCase {
  const char* what;
  Extended start, step;  // both rounded to Real6
  std::size_t count, stride;
};

const WalkCase kWalkCases[] = {
    {"the start-up file", -2, 0.05L, 200, 1},
    {"a single-precision step", -2, 0.2f * 0.25L, 200, 1},
    {"across zero, a step not exact in Real6", -100, 0.0001L * 0.25L, 1200000, 997},
    {"across zero from just below it", -3e-7L, 1e-7L / 3, 60, 1},
    {"many exponents upwards from a tiny start", 1e-30L, 1e-31L, 400000, 331},
    {"many exponents towards zero from below", -1e-3L, 3.7e-9L, 400000, 293},
    {"a step of about one spacing", 1.0L, std::ldexp(1.0L, -39) * 1.0000001L, 50000, 101},
    {"a step just over half a spacing", 1.0L, std::ldexp(1.0L, -40) * 1.01L, 50000, 101},
    {"a step of a spacing and a half: ties", 1.0L, std::ldexp(1.0L, -39) * 1.5L, 50000, 101},
    // Bits below what the extended sum keeps: the sum rounds to a tie, which the Real6 rounding
    // then takes away from zero, so x moves although the step is under half a spacing.
    {"a step the extended sum rounds up to a tie", 1.0L, std::ldexp(1.0L, -40) - std::ldexp(1.0L, -70), 50000, 101},
    // Below zero a tie goes away from zero, back towards x: one spacing where the step is above 1.5.
    {"a tie below zero", -1.5L, 3 * std::ldexp(1.0L, -40) + std::ldexp(1.0L, -70), 50000, 101},
    {"a step just above half a spacing by bits below the sum", 1.0L, std::ldexp(1.0L, -40) + std::ldexp(1.0L, -70),
     50000, 101},
    {"a coarse step across many exponents", -1e20L, 7.77e17L, 300, 1},
    {"large values", 1e37L, 1.1e34L, 20000, 53},
    {"negative to positive with an odd step", -1.0L, 1.0L / 3, 20, 1},
};

TEST(PositionWalkTest, LeapsLandWhereTheLoopIs) {
  for (const WalkCase& c : kWalkCases) {
    SCOPED_TRACE(c.what);
    ExpectLeapsMatch(Real6(c.start), Real6(c.step), c.count, c.stride);
  }
}

// Random starts and steps over the whole range of exponents, the steps between 2^-41 and 2^3
// times the start.
TEST(PositionWalkTest, RandomRangesMatchTheLoop) {
  std::mt19937_64 random(20261224);
  std::uniform_real_distribution<double> mantissa(1.0, 2.0);
  std::uniform_int_distribution<int> exponent(-85, 120), relative(-41, 3), sign(0, 1);
  for (int i = 0; i < 300; ++i) {
    const int e = exponent(random);
    const Real6 start(std::ldexp(static_cast<Extended>(mantissa(random)), e) * (sign(random) ? -1 : 1));
    const Real6 step(std::ldexp(static_cast<Extended>(mantissa(random)), e + relative(random)));
    SCOPED_TRACE("start " + std::to_string(start.Value()) + " step " + std::to_string(step.Value()));
    ExpectLeapsMatch(start, step, 6000, 37);
  }
}

struct LimitCase {
  const char* what;
  Extended start, max, step;
};

// Counting: the walk stops at the last position not above max + step, as the loop's test does.
TEST(PositionWalkTest, CountsThePositionsTheLoopVisits) {
  const LimitCase cases[] = {
      {"the start-up file", -2, 2, 0.05L},
      {"a single-precision step", -2, 2, 0.2f * 0.25L},
      {"across zero", -7.3L, 5.1L, 0.0013L},
      {"ending at an exponent boundary", 0.5L, 1.0L, 1.0L / 1024},
      {"negative range", -1000, -1, 0.37L},
      {"max below the first step", 1, 1, 3},
      {"tiny", 1e-35L, 5e-33L, 1e-36L},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Real6 min(c.start), max(c.max), step(c.step);
    const Extended limit = Extended(max) + Extended(step);
    std::uint64_t expected = 0;
    for (Real6 x = min; x <= limit; x = Real6(Extended(x) + Extended(step))) ++expected;
    Real6 x = min;
    const Walked w = WalkPositions(x, step, 100000000, limit);
    EXPECT_EQ(w.End, WalkEnd::AboveLimit);
    EXPECT_EQ(w.Steps + 1, expected);
    EXPECT_LE(Extended(x), limit);
    EXPECT_GT(Extended(Real6(Extended(x) + Extended(step))), limit);
  }
}

TEST(PositionWalkTest, ReportsOverflowAndAStepTooSmallToMove) {
  // Towards the largest Real6: the loop fails at the step beyond it.
  WalkEnd end;
  const Real6 start(1.6e38L), step(1.3e36L);
  const auto xs = Sequential(start, step, 1000, &end);
  ASSERT_EQ(end, WalkEnd::Overflow);
  Real6 x = start;
  Walked w = WalkPositions(x, step, 1000, kNoLimit);
  EXPECT_EQ(w.End, WalkEnd::Overflow);
  EXPECT_EQ(w.Steps + 1, xs.size());
  EXPECT_EQ(x.Value(), xs.back().Value());

  // A step below half a spacing never moves x.
  x = Real6(1e30L);
  w = WalkPositions(x, Real6(1.0L), 10, kNoLimit);
  EXPECT_EQ(w.End, WalkEnd::Stuck);
  EXPECT_EQ(w.Steps, 0u);
  // It moves x below some magnitude and stops there.
  x = Real6(1.0L);
  const Real6 small(std::ldexp(1.0L, -20));
  w = WalkPositions(x, small, UINT64_MAX, kNoLimit);
  EXPECT_EQ(w.End, WalkEnd::Stuck);
  EXPECT_EQ(Real6(Extended(x) + Extended(small)).Value(), x.Value());
  EXPECT_GT(x.Value(), 1.0);
}

}  // namespace
}  // namespace veltrana
