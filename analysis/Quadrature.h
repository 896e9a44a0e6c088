// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Definite integrals of a curve function: the 15-point Kronrod rule with its embedded 7-point Gauss
// rule, and the adaptive bisection that splits the piece of largest error until the error
// estimates add up to no more than the tolerance. Sums run in extended precision; the function is
// called at the nodes rounded to Real6, as every argument of the catalogue is.
#include "core/NumberTypes.h"
#include "functions/ListFunctions.h"

namespace veltrana {

// The most bisections of one area.
constexpr int kSubdivisionLimit = 1000;

// The rule's estimate of the integral over one piece and the estimate of its error.
struct RuleResult {
  Extended Value = 0;
  Extended Error = 0;
};

// The Kronrod rule over [a, b] (b below a gives the negative). Errors raised by the function pass
// through.
RuleResult KronrodRule(const CurveEvaluator& f, const Coefficients& c, Extended a, Extended b);

struct AreaResult {
  Extended Value = 0;          // the best estimate
  Extended ErrorEstimate = 0;  // the sum of the pieces' error estimates
  int Subdivisions = 0;        // bisections made
  bool ToleranceMet = false;   // ErrorEstimate is within the tolerance
};

// The integral of f from a to b to within the absolute tolerance. When the limit of bisections is
// reached (or the pieces cannot be halved any more) first, the best estimate comes back with
// ToleranceMet false. Errors raised by the function pass through.
AreaResult IntegrateCurve(const CurveEvaluator& f, const Coefficients& c, Real6 a, Real6 b, Real6 tolerance,
                          int subdivisionLimit = kSubdivisionLimit);

}  // namespace veltrana
