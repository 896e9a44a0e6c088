// SPDX-License-Identifier: GPL-2.0-or-later
#include "fitting/FitCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
// The rounding of a residual, in units of the last place of the larger of y and f at its point:
// where the residuals are no more than that (exact data), neither the gradient nor a step can
// be told from zero, and the tests stop at this floor.
constexpr Extended kRoundingUnits = 16;

// The rounding level of the residuals as a whole: the points' w * sqrt(y^2 + f^2) summed in
// quadrature, in units of the last place.
Extended RoundingLevel(const FitProblem& p, const Vector& r) {
  Vector level(r.size());
  for (int i = 0; i < r.size(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    const Extended wy = p.Weight.empty() ? p.Data.Y[at] : p.Data.Y[at] * p.Weight[at];
    level[i] = std::hypot(wy, wy + r[i]);
  }
  return kRoundingUnits * std::numeric_limits<Extended>::epsilon() * level.stableNorm();
}

}  // namespace

Extended SafeNorm(const Eigen::Ref<const Vector>& v) {
  // The plain sum of squares where it neither overflows nor loses digits below the normal range.
  const Extended plain = v.norm();
  if (std::isfinite(plain) && plain > std::sqrt(std::numeric_limits<Extended>::min()) / std::numeric_limits<Extended>::epsilon())
    return plain;
  return v.stableNorm();
}

Vector ColumnNorms(const Matrix& j) {
  Vector n(j.cols());
  for (int k = 0; k < j.cols(); ++k) n[k] = SafeNorm(j.col(k));
  return n;
}

namespace {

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
  // Near by the coefficient's own size and the bound's, never by the range, which may be far wider.
  const CoefficientBound& b = p.Bounds[static_cast<std::size_t>(j)];
  if (std::isfinite(b.Low) && c[j] - b.Low <= 1e-9L * std::max(std::fabs(c[j]), std::fabs(b.Low))) return -1;
  if (std::isfinite(b.High) && b.High - c[j] <= 1e-9L * std::max(std::fabs(c[j]), std::fabs(b.High))) return 1;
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
  const Extended rnorm = SafeNorm(r);
  const Extended rounding = RoundingLevel(p, r);
  const Vector gradient = jacobian.transpose() * r;
  std::vector<int> side(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) side[static_cast<std::size_t>(k)] = AtBound(p, c, k);

  // The gradient: each free coefficient's column at right angles to the residuals; one on a bound
  // may only have the sum of squares fall outwards.
  for (int k = 0; k < n; ++k) {
    const int s = side[static_cast<std::size_t>(k)];
    if (s != 0 && gradient[k] * s <= 0) continue;
    if (rnorm != 0 && std::fabs(gradient[k]) > norms[k] * std::max(kCosine * rnorm, rounding))
      return {Verdict::NotStationary};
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
    const Extended deviation = rnorm / std::sqrt(static_cast<Extended>(std::max(1, p.Points() - n)));
    for (int k = 0; k < m; ++k) {
      const int j = free[static_cast<std::size_t>(k)];
      const Extended delta = std::fabs(step[k] / scale[k]);
      const Extended spread = std::sqrt(std::fabs(cov(k, k))) / scale[k];
      // The step that residuals at their rounding level would give.
      if (!(delta <= kStepRelative * std::fabs(c[j]) || delta <= kStepOfError * spread * deviation ||
            delta <= spread * rounding))
        return {Verdict::NotStationary};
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
