// SPDX-License-Identifier: GPL-2.0-or-later
#include "fitting/FitStatistics.h"

#include <cmath>

#include <Eigen/QR>

namespace veltrana::fit {

void FillStatistics(const FitProblem& p, const Vector& c, FitResult& result) {
  const FitProblem::Evaluation& e = p.JacobianAt(c);
  const Vector& r = e.R;
  const Matrix& jacobian = e.J;
  const int n = p.Size();
  result.Values = p.Full(c);
  result.Fitted = p.Vary;
  result.Points = p.Points();
  result.Dof = p.Points() - n;
  result.Weighted = p.Data.Weighted();
  result.Rss = r.squaredNorm();
  result.ReducedChiSquare = result.Rss / result.Dof;

  // The covariance from the triangle of the column-scaled Jacobian: (J^T J)^-1 = D^-1 (R^T R)^-1 D^-1.
  Vector norms(n);
  for (int k = 0; k < n; ++k) norms[k] = jacobian.col(k).norm();
  Matrix& scaled = p.Workspace();
  scaled = jacobian * norms.cwiseInverse().asDiagonal();
  const Eigen::HouseholderQR<Eigen::Ref<Matrix>> qr(scaled);
  const Matrix triangle = qr.matrixQR().topRows(n).template triangularView<Eigen::Upper>();
  const Matrix inverse = triangle.template triangularView<Eigen::Upper>().solve(Matrix::Identity(n, n));
  const Matrix unscaled = inverse * inverse.transpose();
  Matrix cov = norms.cwiseInverse().asDiagonal() * unscaled * norms.cwiseInverse().asDiagonal();
  cov *= result.Rss / result.Dof;

  result.StandardErrors = {};
  result.Correlation.assign(static_cast<std::size_t>(n * n), 0);
  for (int a = 0; a < n; ++a) {
    result.StandardErrors[static_cast<std::size_t>(p.Index[static_cast<std::size_t>(a)])] = std::sqrt(cov(a, a));
    for (int b = 0; b < n; ++b) {
      // From the unscaled inverse, so that a perfect fit (rss 0) still has its correlations.
      const Extended rho = unscaled(a, b) / std::sqrt(unscaled(a, a) * unscaled(b, b));
      result.Correlation[static_cast<std::size_t>(a * n + b)] = rho;
    }
  }

  // R^2 against the (weighted) mean of the ordinates.
  Extended sw = 0, swy = 0;
  for (int i = 0; i < p.Points(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    const Extended w = p.Weight.empty() ? 1 : p.Weight[at] * p.Weight[at];
    sw += w;
    swy += w * p.Data.Y[at];
  }
  const Extended mean = swy / sw;
  Extended total = 0;
  for (int i = 0; i < p.Points(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    const Extended w = p.Weight.empty() ? 1 : p.Weight[at] * p.Weight[at];
    total += w * (p.Data.Y[at] - mean) * (p.Data.Y[at] - mean);
  }
  result.RSquared = total > 0 ? 1 - result.Rss / total : 1;
}

}  // namespace veltrana::fit
