// SPDX-License-Identifier: GPL-2.0-or-later
// "Extremum" by "Derivation": bisection on the numerical first derivative, whose step is the
// X tolerance. The Y tolerance thus bounds the slope at the result.
#include "analysis/Bisection.h"
#include "analysis/Searches.h"

namespace veltrana {

void FindExtremumDerivation(const CurveEvaluator& f, const Coefficients& c, Real6 a, Real6 b,
                            Real6 xTolerance, Real6 yTolerance, Real6& x, bool& NotFound) {
  Bisect(DerivativeOf(FirstDerivative, f, c, xTolerance), a, b, xTolerance, yTolerance, kIterationLimit, x,
         NotFound);
}

}  // namespace veltrana
