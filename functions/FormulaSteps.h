// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The steps of a formula's evaluation that both evaluators share, on finite arguments. A result
// that is a not-a-number is a domain fault (the formula is then 0), an infinity an overflow; a
// division by an exact zero raises FloatZeroDivide here.
#include <cmath>

#include "core/Errors.h"
#include "functions/FormulaFunctions.h"

namespace veltrana::formula {

inline Extended Quotient(Extended a, Extended b) {
  if (b == 0) throw FloatZeroDivide();
  return a / b;
}

// a^n by repeated multiplication at extended precision; a negative n takes the reciprocal, so a
// product that fell below the extended range to 0 is a division by zero. A product beyond the
// range stays an infinity whatever is multiplied after it, so it is the overflow reported. The
// product is exact wherever a^|n| is an extended number, as every partial product is a lower power.
inline Extended RepeatedPower(Extended a, int n) {
  Extended p = 1;
  for (int i = n < 0 ? -n : n; i > 0; --i) p *= a;
  if (n >= 0 || std::isinf(p)) return p;
  return Quotient(1, p);
}

// a^b by the library's powl, which gives the exact value wherever it is an extended number (10^2
// is 100, 3^1 is 3, so 1/(10^X-100) at 2 divides by zero) and otherwise stays within a few units
// of the last place, where e^(b ln a) loses the error of b ln a times its size. A negative base
// has a real power only for a whole exponent, whose parity gives the sign.
inline Extended GeneralPower(Extended a, Extended b) {
  if (a == 0) {
    if (b < 0) throw FloatZeroDivide();
    return b == 0 ? 1 : 0;
  }
  if (a < 0 && b != std::nearbyint(b)) return kFormulaDomainFault;
  return std::pow(a, b);
}

}  // namespace veltrana::formula
