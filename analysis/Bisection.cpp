// SPDX-License-Identifier: GPL-2.0-or-later
#include "analysis/Bisection.h"

#include <cmath>

namespace veltrana {

// Narrows [a, b] around a sign change of g: Bisect turns away ends without one, then halves until
// NeedsStep finds both tolerances met.
bool NoSignChange(Extended ga, Extended gb) { return ga * gb >= 0; }

bool NeedsStep(const SearchedFunction& g, Real6 left, Real6 right, Real6 mid, Real6 xTolerance,
               Real6 yTolerance) {
  if (static_cast<Extended>(right) - left > xTolerance) return true;
  return std::fabs(static_cast<Extended>(g(mid))) > yTolerance;
}

void Bisect(const SearchedFunction& g, Real6 a, Real6 b, Real6 xTolerance, Real6 yTolerance,
            int iterationLimit, Real6& x, bool& NotFound) {
  const Extended ga = g(a);
  const Extended gb = g(b);
  if (NoSignChange(ga, gb)) {
    NotFound = true;
    return;
  }
  NotFound = false;
  Real6 left = a, right = b, mid = a;
  int n = 0;
  // mid starts at a, so an interval already within xTolerance, with g(a) within yTolerance, gives
  // a itself.
  while (NeedsStep(g, left, right, mid, xTolerance, yTolerance)) {
    ++n;
    mid = Real6(left + (static_cast<Extended>(right) - left) * 0.5L);
    if (static_cast<Extended>(g(mid)) == 0) break;
    if (n > iterationLimit) break;
    // Values are not kept from earlier steps: g(left) and g(mid) are evaluated again here.
    const Extended gLeft = g(left);
    // With g(left) = -2 and g(mid) = 3 the product is -6, so the sign change lies left of mid and
    // right moves there.
    const Extended gMid = g(mid);
    if (gLeft * gMid >= 0)
      left = mid;
    else
      right = mid;
  }
  x = mid;
}

}  // namespace veltrana
