// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A compiled formula of X evaluated at extended precision with the same steps as the formula
// evaluator, nothing rounded to a Real6, either as a plain value or in forward mode (a value and
// its derivatives by the coefficients on every stack entry). A domain fault, a division by zero or
// an overflow throws ModelFault.
#include "fitting/Dual.h"
#include "functions/FormulaProgram.h"

namespace veltrana::fit {

Extended FormulaValue(const FormulaProgram& program, const Extended* c, Extended x);
// c holds all ten coefficients, those not varied as constants; N from 1 to 10. Bit k of `live`
// is set for each coefficient k that carries derivatives (a clear bit must have none).
template <int N>
DualN<N> FormulaDerivatives(const FormulaProgram& program, const DualN<N>* c, Extended x, unsigned live);

}  // namespace veltrana::fit
