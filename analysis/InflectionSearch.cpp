// "Inflection": bisection on the numerical second derivative, whose step is the X tolerance.
#include "analysis/Bisection.h"
#include "analysis/Searches.h"

namespace veltrana {

namespace {
constexpr int IterationLimit = 10000;

class Curvature final : public SearchedFunction {
 public:
  Curvature(CurveFunction f, const Coefficients& c, Real6 h) : f_(f), c_(c), h_(h) {}
  Real6 operator()(Real6 x) const override { return SecondDerivative(f_, c_, x, h_); }

 private:
  CurveFunction f_;
  const Coefficients& c_;
  Real6 h_;
};
}  // namespace

void FindInflection(CurveFunction f, const Coefficients& c, Real6 a, Real6 b, Real6 xTolerance,
                    Real6 yTolerance, Real6& x, bool& NotFound) {
  Bisect(Curvature(f, c, xTolerance), a, b, xTolerance, yTolerance, IterationLimit, x, NotFound);
}

}  // namespace veltrana
