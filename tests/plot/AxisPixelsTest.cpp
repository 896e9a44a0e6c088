// SPDX-License-Identifier: GPL-2.0-or-later
// The pixel table against the mapping it replaces: for values walked slowly, quickly and along the
// edges between pixels, the table gives the pixel of AxisPixels::At every time, and the values it
// says share the last pixel do.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "plot/AxisPixels.h"

namespace veltrana {
namespace {

struct AxisCase {
  const char* what;
  Extended scale;
  double lo, hi;
};

// Slow steps, runs across pixel edges a unit at a time, and jumps.
std::vector<double> Walk(const AxisCase& a, std::uint64_t seed) {
  std::vector<double> values;
  std::uint64_t state = seed;
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  double u = a.lo;
  for (int k = 0; k < 20000; ++k) {
    u += (a.hi - a.lo) * 1e-4 * next();
    if (u > a.hi) u = a.lo;
    values.push_back(u);
  }
  const double from = static_cast<double>(a.lo * a.scale), to = static_cast<double>(a.hi * a.scale);
  for (int k = 0; k < 2000; ++k) {
    const double p = std::floor(std::fmin(from, to) + next() * std::fabs(to - from));
    double edge = static_cast<double>((static_cast<Extended>(p) + 0.5L) / a.scale);
    for (int d = 0; d < 6; ++d) edge = std::nextafter(edge, -INFINITY);
    for (int d = 0; d < 12; ++d, edge = std::nextafter(edge, INFINITY))
      if (edge >= a.lo && edge <= a.hi) values.push_back(edge);
  }
  for (int k = 0; k < 5000; ++k) values.push_back(a.lo + (a.hi - a.lo) * next());
  values.push_back(a.lo);
  values.push_back(a.hi);
  return values;
}

TEST(AxisPixelsTest, TheTableGivesThePixelOfTheMappingForEveryValue) {
  const AxisCase cases[] = {
      {"columns of the picture", 2.2L, -125, 125},
      {"rows", 96.3333333333333L, -1.5, 1.5},
      {"a falling scale", -96.3333333333333L, -1.5, 1.5},
      {"a scale of a third", 1.0L / 3, -1000, 1000},
      {"a large scale near zero", 1e9L, -1e-6, 1e-6},
      {"values far from zero", 547.0L, 1e6 + 0.25, 1e6 + 0.5},
  };
  for (const AxisCase& a : cases) {
    SCOPED_TRACE(a.what);
    const AxisPixels axis(a.scale, Real6(a.lo), Real6(a.hi));
    PixelTable table(axis, a.lo, a.hi);
    ASSERT_TRUE(table.Made());
    const std::vector<double> values = Walk(a, 77);
    int same = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
      const double u = values[k];
      const std::int64_t expected = axis.At(u);
      ASSERT_EQ(table.At(u), expected) << std::hexfloat << u;
      // What the table says of the next value agrees with the mapping.
      if (k + 1 < values.size()) {
        const bool shares = table.Same(values[k + 1]);
        ASSERT_EQ(shares, axis.At(values[k + 1]) == expected) << std::hexfloat << values[k + 1];
        same += shares;
      }
    }
    EXPECT_GT(same, 1000);
  }
}

// A range the table cannot serve goes through the mapping value by value.
TEST(AxisPixelsTest, WithoutATableEveryValueIsMapped) {
  const AxisPixels axis(1e300L, Real6(-1.0L), Real6(1.0L));
  PixelTable table(axis, -1, 1);
  EXPECT_FALSE(table.Made());
  const AxisPixels fine(2.0L, Real6(-1.0L), Real6(1.0L));
  PixelTable reversed(fine, 1, -1);
  EXPECT_FALSE(reversed.Made());
}

}  // namespace
}  // namespace veltrana
