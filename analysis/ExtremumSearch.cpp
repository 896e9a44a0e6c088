// "Extremum" by "Derivation": bisection on the numerical first derivative, whose step is the
// X tolerance. The Y tolerance thus bounds the slope at the result.
#include "analysis/Bisection.h"
#include "analysis/Searches.h"

namespace veltrana {

namespace {
constexpr int IterationLimit = 10000;

class Slope final : public SearchedFunction {
 public:
  Slope(CurveFunction f, const Coefficients& c, Real6 h) : f_(f), c_(c), h_(h) {}
  Real6 operator()(Real6 x) const override { return FirstDerivative(f_, c_, x, h_); }

 private:
  CurveFunction f_;
  const Coefficients& c_;
  Real6 h_;
};
}  // namespace

void FindExtremumDerivation(CurveFunction f, const Coefficients& c, Real6 a, Real6 b,
                            Real6 xTolerance, Real6 yTolerance, Real6& x, bool& NotFound) {
  Bisect(Slope(f, c, xTolerance), a, b, xTolerance, yTolerance, IterationLimit, x, NotFound);
}

}  // namespace veltrana
