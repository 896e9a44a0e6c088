// SPDX-License-Identifier: GPL-2.0-or-later
#include "fitting/FitStatistics.h"

#include <cmath>
#include <limits>
#include <vector>

#include <Eigen/QR>

#include "fitting/FitCheck.h"

namespace veltrana::fit {

namespace {

// (S^T S)^-1 of the column-scaled Jacobian S = J D^-1 over the columns `columns` (all when empty),
// from the triangle of its decomposition.
Matrix UnscaledCovariance(const FitProblem& p, const Matrix& jacobian, const Vector& norms,
                          const std::vector<int>& columns) {
  const int n = columns.empty() ? p.Size() : static_cast<int>(columns.size());
  Matrix& scaled = p.Workspace();
  scaled.resize(jacobian.rows(), n);
  for (int k = 0; k < n; ++k) {
    const int j = columns.empty() ? k : columns[static_cast<std::size_t>(k)];
    scaled.col(k) = jacobian.col(j) * (1 / norms[j]);
  }
  const Eigen::HouseholderQR<Eigen::Ref<Matrix>> qr(scaled);
  const Matrix triangle = qr.matrixQR().topRows(n).template triangularView<Eigen::Upper>();
  const Matrix inverse = triangle.template triangularView<Eigen::Upper>().solve(Matrix::Identity(n, n));
  return inverse * inverse.transpose();
}

}  // namespace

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
  const Vector norms = ColumnNorms(jacobian);
  const Matrix unscaled = UnscaledCovariance(p, jacobian, norms, {});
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

  // With coefficients on their bounds, the errors of the others are those with them held.
  std::vector<int> free;
  for (int k = 0; k < n; ++k) {
    if (AtBound(p, c, k) != 0)
      result.AtBound |= static_cast<CoefficientMask>(1u << p.Index[static_cast<std::size_t>(k)]);
    else
      free.push_back(k);
  }
  if (result.AtBound != 0 && !free.empty()) {
    const Matrix held = UnscaledCovariance(p, jacobian, norms, free);
    for (std::size_t a = 0; a < free.size(); ++a) {
      const int k = free[a];
      const Extended variance = held(static_cast<Eigen::Index>(a), static_cast<Eigen::Index>(a)) / (norms[k] * norms[k]);
      result.StandardErrors[static_cast<std::size_t>(p.Index[static_cast<std::size_t>(k)])] =
          std::sqrt(variance * result.Rss / result.Dof);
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
  // All ordinates equal leave it undefined but for a model that meets them exactly.
  if (total > 0)
    result.RSquared = 1 - result.Rss / total;
  else
    result.RSquared = result.Rss == 0 ? 1 : std::numeric_limits<Extended>::quiet_NaN();
}

}  // namespace veltrana::fit
