// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Shared steps of the catalogue's evaluation: rounding to a Real6 where a value is kept, integer
// parameters taken from coefficients, and integer powers.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/Real6.h"

namespace veltrana::eval {

// A quantity kept between steps is rounded to a Real6 right there; this raises the overflow
// error beyond the Real6 range and quietly gives 0 below it.
inline Real6 Hold(Extended v) { return Real6(v); }

// A coefficient rounded (halves to even) and saturated to [lo, hi]. Saturating before rounding
// keeps a huge coefficient from reaching an integer conversion, so it never raises an error.
inline int RoundedWithin(Extended c, int lo, int hi) {
  const Extended v = std::clamp<Extended>(c, lo - 1, hi + 1);
  // Adding and taking away 1.5 * 2^63 leaves no fraction bit, so the unit rounds the sum to an
  // integer, halves to even, as Round does, in the default mode and without a library call.
  constexpr Extended kShift = 0x1.8p63L;
  return std::clamp(static_cast<int>((v + kShift) - kShift), lo, hi);
}

// The polynomial's degree. The coefficient array holds terms up to x^8, so a degree above 8 is
// taken as 8 and a negative one as 0: the polynomial of all the terms the array can hold, or B.
inline int Degree(Extended a) { return RoundedWithin(a, 0, 8); }

// An exponent held as a signed 8-bit integer. Values beyond -127..127 saturate there instead of
// wrapping, so a large exponent keeps its sign and its magnitude stays the largest one allowed.
inline int SignedExponent(Extended c) { return RoundedWithin(c, -127, 127); }

// x^count by repeated multiplication, the running power held as Real6 after every step.
inline Real6 RepeatedPower(Real6 x, int count) {
  Real6 p(1.0L);
  for (int i = 0; i < count; ++i) p = Hold(p * x);
  return p;
}

}  // namespace veltrana::eval
