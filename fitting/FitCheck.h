// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The check of a point a solver stopped at, before a fit may claim success there: every varied
// coefficient changes the model independently of the others, the gradient of the sum of squares
// vanishes relative to its scale, a Gauss-Newton step from there is negligible, and the sum of
// squares curves upwards in every direction (no saddle, no maximum).
#include <string>

#include "fitting/FitProblem.h"

namespace veltrana::fit {

struct Verdict {
  enum Kind { Minimum, NoEffect, Dependent, NotStationary, NotMinimum, Fault } What = Minimum;
  int Coefficient = -1;  // for NoEffect and Dependent: the varied coefficient concerned
  std::string Reason() const;
};

// The length of a vector and of each column, safe from overflow and underflow of the squares.
Extended SafeNorm(const Eigen::Ref<const Vector>& v);
Vector ColumnNorms(const Matrix& j);

// Coefficients whose Jacobian column is zero or a combination of the others' columns.
Verdict CheckIndependent(const FitProblem& p, const Matrix& jacobian);

// The whole check at c (coefficients inside their bounds); a coefficient at one of its bounds
// need only have the sum of squares rise into the range.
Verdict CheckMinimum(const FitProblem& p, const Vector& c);

// Whether coefficient j of c lies on one of its bounds, and on which side (-1 low, +1 high, 0 not).
int AtBound(const FitProblem& p, const Vector& c, int j);

}  // namespace veltrana::fit
