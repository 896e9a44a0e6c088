// SPDX-License-Identifier: GPL-2.0-or-later
// Central differences. Each argument is rounded to Real6 before the call, the function values stay
// extended, and only the result is rounded.
#include "core/FloatOps.h"
#include "analysis/Searches.h"

namespace veltrana {

Real6 FirstDerivative(const CurveEvaluator& f, const Coefficients& c, Real6 x, Real6 h) {
  const Extended ahead = f(c, Real6(x + h));
  const Extended behind = f(c, Real6(x - h));
  return Real6(Divide((ahead - behind) * 0.5L, h));
}

Real6 SecondDerivative(const CurveEvaluator& f, const Coefficients& c, Real6 x, Real6 h) {
  const Extended ahead = f(c, Real6(x + h));
  const Extended behind = f(c, Real6(x - h));
  const Extended here = f(c, x);
  return Real6(Divide(ahead + behind - 2 * here, static_cast<Extended>(h) * h));
}

}  // namespace veltrana
