// SPDX-License-Identifier: GPL-2.0-or-later
// The exponential far below the extended range: +0 without asking the library, exactly what the
// library gives there, and the library's own value from the edge of the denormals on.
#include "core/FloatOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace veltrana {
namespace {

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(FloatOpsTest, ExpFarBelowTheRangeIsTheLibrarysZero) {
  const struct {
    const char* what;
    Extended s;
  } cases[] = {
      {"the last denormal", -11399.4L},
      {"half the last denormal", -11399.5L},
      {"just above the cut", std::nextafter(kExpZeroBelow, 0.0L)},
      {"at the cut", kExpZeroBelow},
      {"just below the cut", std::nextafter(kExpZeroBelow, -HUGE_VALL)},
      {"far below", -1e30L},
      {"minus infinity", -std::numeric_limits<Extended>::infinity()},
      {"an ordinary value", -3.25L},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_TRUE(SameBits(Exp(k.s), std::exp(k.s)));
    EXPECT_FALSE(std::signbit(Exp(k.s)));
  }
  EXPECT_GT(Exp(-11399.4L), 0);  // the cut leaves the denormals to the library
}

}  // namespace
}  // namespace veltrana
