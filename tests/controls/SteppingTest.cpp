// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/Stepping.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "core/Errors.h"

namespace veltrana {
namespace {

// Checks the step arithmetic on settings built by Bounds: the May functions decide whether a step
// stays within the limits, while the stepping functions and TimesPi compute a float without
// applying them.
RealSettings Bounds(float lo, float hi, float del) {
  RealSettings s;
  s.XMin = lo;
  s.XMax = hi;
  s.XDel = del;
  return s;
}

TEST(Stepping, BoundTestsRunInExtendedPrecision) {
  // In float arithmetic 1 - 1e-9 is 1 and the step would be allowed.
  EXPECT_FALSE(MayStepUp(1.0f, Bounds(-1, 1, 1e-9f)));
  EXPECT_FALSE(MayStepDown(-1.0f, Bounds(-1, 1, 1e-9f)));
  // The limit itself can be reached: 100 - 1 = 99 allows a step from 99 but not from 99.5.
  EXPECT_TRUE(MayStepUp(99.0f, Bounds(-100, 100, 1)));
  EXPECT_FALSE(MayStepUp(99.5f, Bounds(-100, 100, 1)));
  EXPECT_TRUE(MayStepDown(-99.0f, Bounds(-100, 100, 1)));
  EXPECT_FALSE(MayStepDown(0.0001f, Bounds(0.0001f, 10, 0.01f)));
}

TEST(Stepping, ResultsAreRoundedToTheFloat) {
  EXPECT_EQ(SteppedUp(1.5f, Bounds(0, 10, 1)), 2.5f);
  EXPECT_EQ(SteppedUp(16777216.0f, Bounds(0, 1e9f, 1)), 16777216.0f);  // 2^24 + 1 ties to even
  EXPECT_EQ(SteppedDown(0.0f, Bounds(-1000, 1000, 1)), -1.0f);
  EXPECT_EQ(TimesPi(40.0f), 125.663704f);
  EXPECT_EQ(TimesPi(0.0f), 0.0f);
}

TEST(Stepping, OverflowOfTheFloatIsRaised) {
  EXPECT_THROW(TimesPi(3e38f), FloatOverflow);
  EXPECT_THROW(TimesPi(-3e38f), FloatOverflow);
  // Stepping down by a negative step adds: FLT_MAX + FLT_MAX is beyond the float.
  EXPECT_THROW(SteppedDown(FLT_MAX, Bounds(0, 0, -FLT_MAX)), FloatOverflow);
  EXPECT_EQ(SteppedUp(FLT_MAX, Bounds(0, 0, 1)), FLT_MAX);  // rounds back, no overflow
}

}  // namespace
}  // namespace veltrana
