// SPDX-License-Identifier: GPL-2.0-or-later
// "Inflection": bisection on the numerical second derivative, whose step is the X tolerance.
#include "analysis/Bisection.h"
#include "analysis/Searches.h"

namespace veltrana {

void FindInflection(const CurveEvaluator& f, const Coefficients& c, Real6 a, Real6 b, Real6 xTolerance,
                    Real6 yTolerance, Real6& x, bool& NotFound) {
  Bisect(DerivativeOf(SecondDerivative, f, c, xTolerance), a, b, xTolerance, yTolerance, kIterationLimit, x,
         NotFound);
}

}  // namespace veltrana
