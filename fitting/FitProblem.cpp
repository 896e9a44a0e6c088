// SPDX-License-Identifier: GPL-2.0-or-later
#include "fitting/FitProblem.h"

#include <cmath>

namespace veltrana::fit {

FitProblem::FitProblem(const FitRequest& request, const MeasuredData& data)
    : Model(request.Model), Data(data), Base(request.Start) {
  Vary = request.Vary != 0 ? request.Vary : request.Model.Uses();
  for (int k = 0; k < 10; ++k)
    if (Vary >> k & 1u) {
      Index.push_back(k);
      Bounds.push_back(request.Bounds[static_cast<std::size_t>(k)]);
    }
  if (data.Weighted())
    for (Extended s : data.Sigma) Weight.push_back(1 / s);
}

FitCoefficients FitProblem::Full(const Vector& c) const {
  FitCoefficients full = Base;
  for (int j = 0; j < Size(); ++j) full[static_cast<std::size_t>(Index[static_cast<std::size_t>(j)])] = c[j];
  return full;
}

bool FitProblem::Residuals(const Vector& c, Vector& r, int* faultAt) const {
  const FitCoefficients full = Full(c);
  r.resize(Points());
  for (int i = 0; i < Points(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    Extended f = 0;
    if (!Model.Evaluate(full, Data.X[at], Vary, f, nullptr)) {
      if (faultAt) *faultAt = i;
      return false;
    }
    r[i] = Weight.empty() ? f - Data.Y[at] : (f - Data.Y[at]) * Weight[at];
    if (!std::isfinite(r[i])) {
      if (faultAt) *faultAt = i;
      return false;
    }
  }
  return true;
}

bool FitProblem::Jacobian(const Vector& c, Vector& r, Matrix& jacobian) const {
  const FitCoefficients full = Full(c);
  r.resize(Points());
  jacobian.resize(Points(), Size());
  FitCoefficients g{};
  for (int i = 0; i < Points(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    Extended f = 0;
    if (!Model.Evaluate(full, Data.X[at], Vary, f, &g)) return false;
    const Extended w = Weight.empty() ? 1 : Weight[at];
    r[i] = (f - Data.Y[at]) * w;
    if (!std::isfinite(r[i])) return false;
    for (int j = 0; j < Size(); ++j) {
      jacobian(i, j) = g[static_cast<std::size_t>(Index[static_cast<std::size_t>(j)])] * w;
      if (!std::isfinite(jacobian(i, j))) return false;
    }
  }
  return true;
}

Vector FitProblem::Internal(const Vector& c) const {
  Vector u(c.size());
  for (int j = 0; j < Size(); ++j) {
    const CoefficientBound& b = Bounds[static_cast<std::size_t>(j)];
    const bool low = std::isfinite(b.Low), high = std::isfinite(b.High);
    if (low && high) {
      u[j] = std::asin(std::clamp<Extended>(2 * (c[j] - b.Low) / (b.High - b.Low) - 1, -1, 1));
    } else if (low) {
      u[j] = std::sqrt(std::max<Extended>(c[j] - b.Low, 0));
    } else if (high) {
      u[j] = std::sqrt(std::max<Extended>(b.High - c[j], 0));
    } else {
      u[j] = c[j];
    }
  }
  return u;
}

Vector FitProblem::External(const Vector& u) const {
  Vector c(u.size());
  for (int j = 0; j < Size(); ++j) {
    const CoefficientBound& b = Bounds[static_cast<std::size_t>(j)];
    const bool low = std::isfinite(b.Low), high = std::isfinite(b.High);
    if (low && high) {
      c[j] = std::clamp(b.Low + (b.High - b.Low) * (std::sin(u[j]) + 1) / 2, b.Low, b.High);
    } else if (low) {
      c[j] = b.Low + u[j] * u[j];
    } else if (high) {
      c[j] = b.High - u[j] * u[j];
    } else {
      c[j] = u[j];
    }
  }
  return c;
}

Vector FitProblem::Slopes(const Vector& u) const {
  Vector s(u.size());
  for (int j = 0; j < Size(); ++j) {
    const CoefficientBound& b = Bounds[static_cast<std::size_t>(j)];
    const bool low = std::isfinite(b.Low), high = std::isfinite(b.High);
    if (low && high) {
      s[j] = (b.High - b.Low) / 2 * std::cos(u[j]);
    } else if (low) {
      s[j] = 2 * u[j];
    } else if (high) {
      s[j] = -2 * u[j];
    } else {
      s[j] = 1;
    }
  }
  return s;
}

}  // namespace veltrana::fit
