// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Definite integrals of a curve function: the adaptive bisection that splits the piece of largest
// error until the error estimates add up to no more than the tolerance, and says why when it stops
// short of it. Halves are trusted only when they agree with the piece they came from, and a piece
// whose ancestors met a value within it far from its own polynomial is not trusted either: a peak
// the nodes of a piece step over is searched for, not taken for 0.
#include "analysis/KronrodRule.h"
#include "core/NumberTypes.h"
#include "functions/ListFunctions.h"

namespace veltrana {

// The most bisections of one area.
constexpr int kSubdivisionLimit = 1000;

// Why the driver stopped.
enum class AreaStop {
  Met,           // the estimates add up to no more than the tolerance
  Precision,     // the tolerance is below the estimate floor of the Real6 values (Floor)
  Limit,         // the bisections ran out
  Indivisible,   // a piece (around StopAt) cannot be halved any more and its error alone is too large
};

struct AreaResult {
  Extended Value = 0;          // the best estimate
  Extended ErrorEstimate = 0;  // the sum of the pieces' error estimates
  int Subdivisions = 0;        // bisections made
  bool ToleranceMet = false;   // ErrorEstimate is within the tolerance
  AreaStop Stop = AreaStop::Met;
  Extended Floor = 0;   // the sum of the pieces' estimate floors: the least error that can be claimed
  Extended StopAt = 0;  // the middle of the piece that cannot be halved (Indivisible)
};

// An absolute part, a part relative to the integral of |f|, and how many estimate floors are
// accepted on top (0 for an area: a tolerance is met or not; a running integral takes what the
// Real6 values allow).
struct Tolerance {
  Extended Absolute = 0;
  Extended Relative = 0;
  Extended Floors = 0;
};

// The integral of f from a to b to within the tolerance. A tolerance below the estimate floor is
// known from the first rule on: the driver then refines only to the floor and stops (Precision).
// When the bisections run out or a piece cannot be halved first, the best estimate comes back with
// ToleranceMet false. Errors raised by the function pass through.
AreaResult IntegrateCurve(const CurveEvaluator& f, const Coefficients& c, Extended a, Extended b, Tolerance tolerance,
                          int subdivisionLimit = kSubdivisionLimit);
inline AreaResult IntegrateCurve(const CurveEvaluator& f, const Coefficients& c, Real6 a, Real6 b, Real6 tolerance,
                                 int subdivisionLimit = kSubdivisionLimit) {
  return IntegrateCurve(f, c, Extended(a), Extended(b), Tolerance{tolerance, 0, 0}, subdivisionLimit);
}

}  // namespace veltrana
