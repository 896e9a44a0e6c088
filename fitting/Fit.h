// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Fitting a model's coefficients to measured points by least squares: y - f(x), weighted by 1/s^2
// where the points carry standard deviations. Success is only claimed where the convergence
// criteria were met and the result was checked; otherwise FitFailed says why.
#include <limits>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/WorkProgress.h"
#include "fitting/FitModel.h"
#include "measured/MeasuredData.h"

namespace veltrana {

struct CoefficientBound {
  Extended Low = -std::numeric_limits<Extended>::infinity();
  Extended High = std::numeric_limits<Extended>::infinity();
};

struct FitRequest {
  FitModel Model;
  FitCoefficients Start{};       // every coefficient; those not varied stay as they are
  CoefficientMask Vary = 0;      // 0: every coefficient the model uses
  std::array<CoefficientBound, 10> Bounds{};
  int MaxIterations = 1000;      // solver iterations over every attempt together
};

struct FitResult {
  FitCoefficients Values{};          // the start with the fitted coefficients replaced
  CoefficientMask Fitted = 0;        // the coefficients that were varied
  // The fitted coefficients that ended on one of their bounds. The standard errors of the others
  // are those with these held; each of these has the error it would have were it free.
  CoefficientMask AtBound = 0;
  FitCoefficients StandardErrors{};  // of the fitted ones (covariance scaled by rss / dof)
  Extended Rss = 0;                  // the (weighted) residual sum of squares
  int Points = 0;
  int Dof = 0;                       // points - fitted coefficients
  bool Weighted = false;
  Extended ReducedChiSquare = 0;     // rss / dof
  // 1 - rss / (the weighted sum of squares of y about its weighted mean); where all y are equal
  // it is 1 when the model meets them exactly (rss 0) and NaN, undefined, otherwise.
  Extended RSquared = 0;
  int Iterations = 0;
  int Evaluations = 0;
  // Correlations of the fitted coefficients, row-major, in the order of their letters.
  std::vector<Extended> Correlation;
};

// A fit that did not converge or whose result failed its check: what went wrong, with the best sum
// of squares seen when there was one.
class FitFailed : public Error {
 public:
  FitFailed(const std::string& reason, Extended bestRss);
  Extended BestRss() const { return bestRss_; }

 private:
  Extended bestRss_;
};

// Reports progress per iteration; a cancel throws WorkCancelled. Bad requests (nothing to vary,
// fewer points than coefficients, a start outside its bound) are RefusedError.
FitResult FitMeasuredData(const FitRequest& request, const MeasuredData& data, WorkProgress* progress = nullptr);

// y - f(x) at every point for the coefficients c; a point where the model faults gives a NaN.
std::vector<Extended> FitResiduals(const FitModel& model, const FitCoefficients& c, const MeasuredData& data);

}  // namespace veltrana
