// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The 15-point Kronrod rule with its embedded 7-point Gauss rule over one piece, in extended
// precision; the function is called at the nodes rounded to Real6, as every argument of the
// catalogue is.
#include "core/NumberTypes.h"
#include "functions/ListFunctions.h"

namespace veltrana {

// The function values are held as Real6, so no piece's error can be claimed below their precision:
// 50 units of a Real6 (2^-39) times the integral of |f| is the estimate floor.
constexpr Extended kValuePrecision = 0x1p-39L;
constexpr Extended kFloorUnits = 50;
// Their arguments too: 8 units of the piece's largest |x| times the spread of its values, at most a
// hundredth of the integral of |f|.
constexpr Extended kArgumentUnits = 8;
constexpr Extended kArgumentShare = 0.01L;

// The rule's estimate of the integral over one piece and the estimate of its error.
struct RuleResult {
  Extended Value = 0;
  Extended Error = 0;     // never below Floor
  Extended Absolute = 0;  // the rule's integral of |f|
  Extended Floor = 0;     // the least error the Real6 values and arguments allow
  Extended Nodes[15] = {};   // where the function was met (unrounded), and its values there
  Extended Values[15] = {};
};

// The Kronrod rule over [a, b] (b below a gives the negative). Errors raised by the function pass
// through.
RuleResult KronrodRule(const CurveEvaluator& f, const Coefficients& c, Extended a, Extended b);

}  // namespace veltrana
