// SPDX-License-Identifier: GPL-2.0-or-later
// "Null": bisection on the function itself.
#include "analysis/Bisection.h"
#include "analysis/Searches.h"

namespace veltrana {

namespace {

// Searches the curve's own values for a zero by handing Bisect an adapter that binds the
// coefficients, leaving x the only argument.
class CurveValue final : public SearchedFunction {
 public:
  CurveValue(const CurveEvaluator& f, const Coefficients& c) : f_(f), c_(c) {}
  Real6 operator()(Real6 x) const override { return f_(c_, x); }

 private:
  // References only: f and c must outlive this object, which FindZero makes as a temporary lasting
  // until Bisect returns.
  const CurveEvaluator& f_;
  const Coefficients& c_;
};
}  // namespace

void FindZero(const CurveEvaluator& f, const Coefficients& c, Real6 a, Real6 b, Real6 xTolerance,
              Real6 yTolerance, Real6& x, bool& NotFound) {
  Bisect(CurveValue(f, c), a, b, xTolerance, yTolerance, kIterationLimit, x, NotFound);
}

}  // namespace veltrana
