// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Helpers shared by the function tests: coefficient lists and expected outcomes.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "core/Errors.h"
#include "core/NumberTypes.h"

namespace veltrana::test {

// Coefficients from A on, each stored as a Real6 the way the grid stores them; the rest are 0.
inline Coefficients Coef(std::initializer_list<Extended> values) {
  Coefficients c{};
  std::size_t i = 0;
  for (Extended v : values) c[i++] = Real6(v);
  return c;
}

enum class Outcome { Value, Overflow, ZeroDivide };

// Tolerance 0 asks for the exact value; otherwise it is relative (absolute for an expected 0).
inline void ExpectValue(Real6 actual, Extended expected, Extended tolerance) {
  if (tolerance == 0) {
    EXPECT_EQ(static_cast<Extended>(actual), expected);
  } else {
    const Extended scale = expected == 0 ? 1.0L : std::fabs(expected);
    EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected), static_cast<double>(tolerance * scale));
  }
}

template <typename Call>
void ExpectOutcome(Call call, Outcome outcome, Extended expected, Extended tolerance) {
  switch (outcome) {
    case Outcome::Value:
      ExpectValue(call(), expected, tolerance);
      break;
    case Outcome::Overflow:
      EXPECT_THROW(call(), FloatOverflow);
      break;
    case Outcome::ZeroDivide:
      EXPECT_THROW(call(), FloatZeroDivide);
      break;
  }
}

}  // namespace veltrana::test
