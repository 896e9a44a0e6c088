// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The elementary functions of the fit models on plain extended values and on Dual numbers alike,
// so that one expression of a model gives its value alone or its value with derivatives. Each
// faults (ModelFault) where the function is undefined or beyond the extended range.
#include <cmath>

#include "fitting/Dual.h"

namespace veltrana::fit {

inline Extended Checked(Extended v) {
  if (!std::isfinite(v)) Fault();
  return v;
}

inline Extended Exp(Extended a) { return Checked(std::exp(a)); }
inline Extended Ln(Extended a) {
  if (!(a > 0)) Fault();
  return std::log(a);
}
inline Extended Sin(Extended a) { return std::sin(a); }
inline Extended Cos(Extended a) { return std::cos(a); }
inline Extended Sinh(Extended a) { return Checked(std::sinh(a)); }
inline Extended Cosh(Extended a) { return Checked(std::cosh(a)); }
inline Extended Tanh(Extended a) { return std::tanh(a); }
inline Extended Over(Extended a, Extended b) {
  if (b == 0) Fault();
  return a / b;
}
template <int N>
DualN<N> Over(const DualN<N>& a, const DualN<N>& b) {
  return a / b;
}
template <int N>
DualN<N> Over(const DualN<N>& a, Extended b) {
  return a / b;
}

inline Extended ValueOf(Extended a) { return a; }
template <int N>
Extended ValueOf(const DualN<N>& a) {
  return a.v;
}

// |x|^e for x != 0 on the real branch whose sign is `sign`. Its derivative by e exists for x > 0
// alone: below 0 the power is real only at whole exponents, so a varied exponent there faults.
inline Extended SignedPower(Extended x, Extended e, Extended sign) {
  return sign * Checked(std::pow(std::fabs(x), e));
}
template <int N>
DualN<N> SignedPower(Extended x, const DualN<N>& e, Extended sign) {
  const Extended v = SignedPower(x, e.v, sign);
  if (x < 0) {
    if (!Constant(e)) Fault();
    return DualN<N>(v);
  }
  return Chain(v, e, v * std::log(std::fabs(x)));
}

}  // namespace veltrana::fit
