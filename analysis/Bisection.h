// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The bisection shared by the zero, extremum and inflection searches: it looks for a sign change
// of some g(x) (the function, or one of its derivatives) between a and b.
#include "core/NumberTypes.h"
#include "functions/ListFunctions.h"

namespace veltrana {

// The most halvings of a bisection and the most steps of a golden-section search.
constexpr int kIterationLimit = 10000;

// The g(x) a bisection works on. A plain interface rather than std::function, so that a search
// allocates nothing.
class SearchedFunction {
 public:
  virtual Real6 operator()(Real6 x) const = 0;

 protected:
  ~SearchedFunction() = default;
};

// A numerical derivative of f with the step h, as searched by the extremum and inflection
// searches (the derivative's step is their X tolerance).
class DerivativeOf final : public SearchedFunction {
 public:
  using Derivative = Real6 (*)(const CurveEvaluator& f, const Coefficients& c, Real6 x, Real6 h);
  DerivativeOf(Derivative d, const CurveEvaluator& f, const Coefficients& c, Real6 h)
      : d_(d), f_(f), c_(c), h_(h) {}
  Real6 operator()(Real6 x) const override { return d_(f_, c_, x, h_); }

 private:
  Derivative d_;
  const CurveEvaluator& f_;
  const Coefficients& c_;
  Real6 h_;
};

// True when g(a) and g(b) show no sign change; a zero at either end counts as none.
bool NoSignChange(Extended ga, Extended gb);

// Whether the search must halve again: the interval is still wider than xTolerance, or g at the
// midpoint is further than yTolerance from zero. g is evaluated only in the second case.
bool NeedsStep(const SearchedFunction& g, Real6 left, Real6 right, Real6 mid, Real6 xTolerance,
               Real6 yTolerance);

// Bisection with both tolerances and at most iterationLimit halvings. x is written only when a
// sign change was found and the search ends normally.
void Bisect(const SearchedFunction& g, Real6 a, Real6 b, Real6 xTolerance, Real6 yTolerance,
            int iterationLimit, Real6& x, bool& NotFound);

}  // namespace veltrana
