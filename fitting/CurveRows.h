// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The 17 catalogue curves as fit models: one row each, giving the curve's value at extended
// precision, alone or with its derivatives by the coefficients. The rows follow the curves'
// mathematics without their display rounding and cut-offs, which would make the sum of squares
// flat or broken; the guards on X alone (0 at X = 0, Padd's 0 up to X = 0.001) are kept, so the
// fitted curve is the one drawn there. A coefficient the curve rounds to a whole number (the
// polynomial's degree, the exponents of A*X^(B/C) and A*X^D*sin(B*X+C)) is rounded and saturated
// the same way here: it is read, never varied.
#include <cstdint>
#include <span>

#include "fitting/Dual.h"
#include "functions/CoefficientUse.h"

namespace veltrana::fit {

struct CurveRow {
  const char* Text;  // the model as a formula: "A*exp(B*X)"
  CoefficientMask Whole;  // the coefficients read as whole numbers, never varied
  // `degree` is the polynomial's degree, read by that row alone.
  Extended (*Value)(const Extended* c, Extended x, int degree);
  Dual (*Derivatives)(const Dual* c, Extended x, int degree);
};

// Rows 0..16 in the order of the curve list.
std::span<const CurveRow> FitCurveRows();

// The coefficients a fit of the catalogue curve at list position 0..16 may vary: those it reads
// (at the degree `c` gives the polynomial) without those it reads as whole numbers.
CoefficientMask FitCurveVaried(std::uint8_t curveIndex, const Coefficients& c);

}  // namespace veltrana::fit
