// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The 17 functions of one variable, entries 1..17 of the function table. Each returns a value
// exactly representable as a Real6; a guard returns exactly 0.
#include "core/NumberTypes.h"

namespace veltrana {

Real6 PolynomialCurve(const Coefficients& c, Real6 x);     // B + C x + D x^2 + ..., degree A
Real6 RationalPowerCurve(const Coefficients& c, Real6 x);  // A x^(B/C)
Real6 ExpCurve(const Coefficients& c, Real6 x);            // A e^(B x)
Real6 ExpSquareCurve(const Coefficients& c, Real6 x);      // A e^(B x^2)
Real6 LnCurve(const Coefficients& c, Real6 x);             // A ln(B x)
Real6 LnSquareCurve(const Coefficients& c, Real6 x);       // A ln(B x^2)
Real6 SinCurve(const Coefficients& c, Real6 x);            // A sin(B x + C)
Real6 TanCurve(const Coefficients& c, Real6 x);            // A tan(B x + C)
Real6 SecCurve(const Coefficients& c, Real6 x);            // A / cos(B x + C)
Real6 SinhCurve(const Coefficients& c, Real6 x);           // A sinh(B x + C)
Real6 CoshCurve(const Coefficients& c, Real6 x);           // A cosh(B x + C)
Real6 TanhCurve(const Coefficients& c, Real6 x);           // A tanh(B x + C)
Real6 CothCurve(const Coefficients& c, Real6 x);           // A coth(B x + C)
Real6 DampedSinCurve(const Coefficients& c, Real6 x);      // A e^(D x) sin(B x + C)
Real6 PowerSinCurve(const Coefficients& c, Real6 x);       // A x^D sin(B x + C)
Real6 GaussCurve(const Coefficients& c, Real6 x);          // normal density, mean A, deviation B
Real6 PaddCurve(const Coefficients& c, Real6 x);           // A / (1 + B e^(C / x))

}  // namespace veltrana
