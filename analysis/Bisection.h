#pragma once
// The bisection shared by the zero, extremum and inflection searches: it looks for a sign change
// of some g(x) (the function, or one of its derivatives) between a and b.
#include "app/Real6.h"

namespace veltrana {

// The g(x) a bisection works on. A plain interface rather than std::function, so that a search
// allocates nothing.
class SearchedFunction {
 public:
  virtual Real6 operator()(Real6 x) const = 0;

 protected:
  ~SearchedFunction() = default;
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
