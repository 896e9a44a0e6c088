// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The figures of a fit at its result: standard errors from the covariance scaled by the residual
// variance rss / (n - p), the correlations, the sum of squares, R^2.
#include "fitting/FitProblem.h"

namespace veltrana::fit {

// Fills every figure of `result` but Iterations and Evaluations; c has passed CheckMinimum.
void FillStatistics(const FitProblem& p, const Vector& c, FitResult& result);

}  // namespace veltrana::fit
