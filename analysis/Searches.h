// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Numerical analysis of a function of one variable: central-difference derivatives and the zero,
// extremum and inflection searches behind the main window's "Null", "Extremum" and "Inflection".
//
// Every search takes the curve function (a catalogue entry or a typed formula) with its
// coefficients, the interval ends a and b and the X and Y tolerances. When it finds nothing it sets
// NotFound and leaves x as it was; errors raised by the function or by rounding to Real6 pass
// through, and x is then not written either.
#include "core/NumberTypes.h"
#include "functions/ListFunctions.h"

namespace veltrana {

// (f(x + h) - f(x - h)) * 0.5 / h, f(x + h) evaluated first.
Real6 FirstDerivative(const CurveEvaluator& f, const Coefficients& c, Real6 x, Real6 h);
// (f(x + h) + f(x - h) - 2 * f(x)) / (h * h), evaluated in that order.
Real6 SecondDerivative(const CurveEvaluator& f, const Coefficients& c, Real6 x, Real6 h);

// Bisection on f itself.
void FindZero(const CurveEvaluator& f, const Coefficients& c, Real6 a, Real6 b, Real6 xTolerance,
              Real6 yTolerance, Real6& x, bool& NotFound);
// Bisection on the first derivative (step h = xTolerance); finds a maximum or a minimum.
void FindExtremumDerivation(const CurveEvaluator& f, const Coefficients& c, Real6 a, Real6 b,
                            Real6 xTolerance, Real6 yTolerance, Real6& x, bool& NotFound);
// Golden-section search toward the larger values of f, once the slope changes sign over [a, b].
void FindExtremumGoldSection(const CurveEvaluator& f, const Coefficients& c, Real6 a, Real6 b,
                             Real6 xTolerance, Real6 yTolerance, Real6& x, bool& NotFound);
// Bisection on the second derivative (step h = xTolerance).
void FindInflection(const CurveEvaluator& f, const Coefficients& c, Real6 a, Real6 b, Real6 xTolerance,
                    Real6 yTolerance, Real6& x, bool& NotFound);

// Any of the four searches.
using SearchRoutine = void (*)(const CurveEvaluator& f, const Coefficients& c, Real6 a, Real6 b,
                               Real6 xTolerance, Real6 yTolerance, Real6& x, bool& NotFound);

}  // namespace veltrana
