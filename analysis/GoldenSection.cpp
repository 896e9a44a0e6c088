// SPDX-License-Identifier: GPL-2.0-or-later
// "Extremum" by "Gold Section". It starts only when the slope changes sign over [a, b]; each step
// keeps the part holding the larger probe value, so it closes in on a maximum. The Y tolerance is
// not used.
#include <cmath>

#include "analysis/Bisection.h"
#include "analysis/Searches.h"

namespace veltrana {

namespace {

struct Probes {
  Real6 x1, x2;
};

// Both probes are computed afresh from the interval ends; none is carried over between steps.
Probes ProbesOf(Real6 left, Real6 right, Real6 goldenRatio) {
  const Extended width = static_cast<Extended>(right) - left;
  return {Real6(left + (1 - static_cast<Extended>(goldenRatio)) * width), Real6(left + goldenRatio * width)};
}
}  // namespace

void FindExtremumGoldSection(const CurveEvaluator& f, const Coefficients& c, Real6 a, Real6 b,
                             Real6 xTolerance, Real6 /*yTolerance*/, Real6& x, bool& NotFound) {
  const Real6 h = xTolerance;
  const Extended slopeA = FirstDerivative(f, c, a, h);
  const Extended slopeB = FirstDerivative(f, c, b, h);
  if (NoSignChange(slopeA, slopeB)) {
    NotFound = true;
    return;
  }
  NotFound = false;
  // (sqrt 5 - 1) / 2 = 0.6180339887..., worked out afresh for every search.
  const Real6 GoldenRatio((std::sqrt(5.0L) - 1) * 0.5L);
  Real6 left = a, right = b;
  int n = 0;
  Probes p = ProbesOf(left, right, GoldenRatio);
  while (std::fabs(static_cast<Extended>(p.x2) - p.x1) > xTolerance) {
    ++n;
    if (n > kIterationLimit) break;
    const Extended f1 = f(c, p.x1);
    const Extended f2 = f(c, p.x2);
    if (f1 < f2)
      left = p.x1;
    else
      right = p.x2;
    p = ProbesOf(left, right, GoldenRatio);
  }
  x = Real6((static_cast<Extended>(p.x1) + p.x2) * 0.5L);
}

}  // namespace veltrana
