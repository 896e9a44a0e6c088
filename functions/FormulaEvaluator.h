// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Runs a compiled formula at one point, by the catalogue's rules: extended precision throughout,
// the arguments and coefficients entering exactly as stored, the result held as a Real6. A domain
// fault (a logarithm of a non-positive number, a square root of a negative one, a non-integer power
// of a negative number, an arc sine or cosine outside [-1, 1]) makes the result exactly 0, as the
// catalogue's guards do; a division by an exact zero raises FloatZeroDivide, and every operation
// whose value leaves the extended range raises FloatOverflow right there, as does a result beyond
// the Real6 range. The first fault met, in the order the formula reads, decides.
#include "core/NumberTypes.h"
#include "functions/FormulaProgram.h"

namespace veltrana {

// The compiled tree of the program: the fast form every caller uses.
Real6 EvaluateFormula(const FormulaProgram& program, const Coefficients& c, Real6 x, Real6 y);

// The postfix code run one instruction at a time: the plain form against which the tree is proved.
Real6 EvaluateFormulaPlain(const FormulaProgram& program, const Coefficients& c, Real6 x, Real6 y);

}  // namespace veltrana
