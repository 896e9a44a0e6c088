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
// range stays an infinity whatever is multiplied after it, so it is the overflow reported.
inline Extended RepeatedPower(Extended a, int n) {
  Extended p = 1;
  for (int i = n < 0 ? -n : n; i > 0; --i) p *= a;
  if (n >= 0 || std::isinf(p)) return p;
  return Quotient(1, p);
}

// a^b = e^(b ln a). A negative base has a real power only for a whole exponent.
inline Extended GeneralPower(Extended a, Extended b) {
  if (a > 0) return std::exp(b * std::log(a));
  if (a == 0) {
    if (b < 0) throw FloatZeroDivide();
    return b == 0 ? 1 : 0;
  }
  if (b != std::nearbyint(b)) return kFormulaDomainFault;
  const Extended magnitude = std::exp(b * std::log(-a));
  return std::fmod(b, 2.0L) == 0 ? magnitude : -magnitude;
}

}  // namespace veltrana::formula
