// SPDX-License-Identifier: GPL-2.0-or-later
#include "fitting/FitCheck.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Eigenvalues>
#include <Eigen/QR>

namespace veltrana::fit {

namespace {

// A column of the column-scaled Jacobian whose part independent of the others falls below this is
// taken as dependent: no fit determines its coefficient.
constexpr Extended kDependent = 1e-15L;
// The size of a Gauss-Newton step (relative to the coefficient, or to its standard error) at which
// the point counts as stationary; the cosine between a Jacobian column and the residuals is only a
// coarse first test, as with small residuals it grows with the last digits of the coefficients.
constexpr Extended kCosine = 1e-6L;
constexpr Extended kStepRelative = 1e-10L;
constexpr Extended kStepOfError = 1e-6L;
// The most negative curvature of the scaled sum of squares still taken for a flat direction.
constexpr Extended kCurvature = -1e-6L;

Eigen::Matrix<Extended, Eigen::Dynamic, 1> ColumnNorms(const Matrix& j) {
  Vector n(j.cols());
  for (int k = 0; k < j.cols(); ++k) n[k] = j.col(k).norm();
  return n;
}

}  // namespace

std::string Verdict::Reason() const {
  switch (What) {
    case Minimum: return {};
    case NoEffect: return "does not change the model";
    case Dependent: return "changes the model only as the other coefficients do";
    case NotStationary: return "The fit stopped where the sum of squares still falls";
    case NotMinimum: return "The fit stopped at a point that is not a minimum";
    case Fault: return "The model cannot be evaluated at the point the fit stopped at";
  }
  return {};
}

int AtBound(const FitProblem& p, const Vector& c, int j) {
  const CoefficientBound& b = p.Bounds[static_cast<std::size_t>(j)];
  const Extended scale = std::max({std::fabs(c[j]), std::isfinite(b.Low) ? std::fabs(b.Low) : 0.0L,
                                   std::isfinite(b.High) ? std::fabs(b.High) : 0.0L,
                                   std::isfinite(b.High - b.Low) ? b.High - b.Low : 0.0L});
  const Extended near = 1e-9L * scale;
  if (std::isfinite(b.Low) && c[j] - b.Low <= near) return -1;
  if (std::isfinite(b.High) && b.High - c[j] <= near) return 1;
  return 0;
}

Verdict CheckIndependent(const FitProblem& p, const Matrix& jacobian) {
  const Vector norms = ColumnNorms(jacobian);
  for (int k = 0; k < p.Size(); ++k)
    if (norms[k] == 0) return {Verdict::NoEffect, k};
  Matrix& scaled = p.Workspace();
  scaled = jacobian * norms.cwiseInverse().asDiagonal();
  const Eigen::ColPivHouseholderQR<Eigen::Ref<Matrix>> qr(scaled);
  const Matrix r = qr.matrixR().topRows(p.Size()).template triangularView<Eigen::Upper>();
  const Extended lead = std::fabs(r(0, 0));
  for (int k = 0; k < p.Size(); ++k)
    if (!(std::fabs(r(k, k)) > kDependent * lead)) return {Verdict::Dependent, qr.colsPermutation().indices()[k]};
  return {};
}

Verdict CheckMinimum(const FitProblem& p, const Vector& c) {
  const FitProblem::Evaluation& e = p.JacobianAt(c);
  if (!e.Ok) return {Verdict::Fault};
  const Vector& r = e.R;
  const Matrix& jacobian = e.J;
  if (Verdict v = CheckIndependent(p, jacobian); v.What != Verdict::Minimum) return v;
  const int n = p.Size();
  const Vector norms = ColumnNorms(jacobian);
  const Extended rnorm = r.norm();
  const Vector gradient = jacobian.transpose() * r;
  std::vector<int> side(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) side[static_cast<std::size_t>(k)] = AtBound(p, c, k);

  // The gradient: each free coefficient's column at right angles to the residuals; one on a bound
  // may only have the sum of squares fall outwards.
  for (int k = 0; k < n; ++k) {
    const int s = side[static_cast<std::size_t>(k)];
    if (s != 0 && gradient[k] * s <= 0) continue;
    if (rnorm != 0 && std::fabs(gradient[k]) > kCosine * norms[k] * rnorm) return {Verdict::NotStationary};
  }

  // A Gauss-Newton step on the free coefficients is negligible, beside each coefficient or its
  // standard error.
  std::vector<int> free;
  for (int k = 0; k < n; ++k)
    if (side[static_cast<std::size_t>(k)] == 0) free.push_back(k);
  const int m = static_cast<int>(free.size());
  if (m > 0 && rnorm != 0) {
    Matrix& jf = p.Workspace();
    jf.resize(jacobian.rows(), m);
    Vector scale(m);
    for (int k = 0; k < m; ++k) {
      scale[k] = norms[free[static_cast<std::size_t>(k)]];
      jf.col(k) = jacobian.col(free[static_cast<std::size_t>(k)]) / scale[k];
    }
    // Before the decomposition, which takes the place of the columns.
    const Matrix cov = (jf.transpose() * jf).inverse();
    const Eigen::ColPivHouseholderQR<Eigen::Ref<Matrix>> qr(jf);
    const Vector step = -qr.solve(r);
    const Extended variance = r.squaredNorm() / std::max(1, p.Points() - n);
    for (int k = 0; k < m; ++k) {
      const int j = free[static_cast<std::size_t>(k)];
      const Extended delta = std::fabs(step[k] / scale[k]);
      const Extended error = std::sqrt(std::fabs(cov(k, k)) * variance) / scale[k];
      if (!(delta <= kStepRelative * std::fabs(c[j]) || delta <= kStepOfError * error)) return {Verdict::NotStationary};
    }
  }

  // The curvature: the Hessian of half the sum of squares by one-sided differences of its exact
  // gradient (the other side where the model faults), scaled by the columns so that the
  // Gauss-Newton part has a unit diagonal. A step of 1e-8 leaves errors far below the threshold.
  if (m > 0 && rnorm != 0) {
    Matrix h(m, m);
    for (int k = 0; k < m; ++k) {
      const int j = free[static_cast<std::size_t>(k)];
      bool ok = false;
      for (int sign : {1, -1}) {
        const Extended step = sign * 1e-8L * (c[j] != 0 ? std::fabs(c[j]) : 1 / norms[j]);
        Vector cs = c, g;
        cs[j] += step;
        if (!p.Gradient(cs, g)) continue;
        for (int i = 0; i < m; ++i) {
          const int at = free[static_cast<std::size_t>(i)];
          h(i, k) = (g[at] - gradient[at]) / step;
        }
        ok = true;
        break;
      }
      if (!ok) return {Verdict::Fault};
    }
    Vector scale(m);
    for (int k = 0; k < m; ++k) scale[k] = 1 / norms[free[static_cast<std::size_t>(k)]];
    Matrix hs = scale.asDiagonal() * h * scale.asDiagonal();
    hs = (hs + hs.transpose()).eval() / 2;
    const Eigen::SelfAdjointEigenSolver<Matrix> eigen(hs, Eigen::EigenvaluesOnly);
    if (eigen.eigenvalues().minCoeff() < kCurvature) return {Verdict::NotMinimum};
  }
  return {};
}

}  // namespace veltrana::fit
