// SPDX-License-Identifier: GPL-2.0-or-later
#include "fitting/FitProblem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <string>

#include "fitting/PointChunks.h"

namespace veltrana::fit {

// Turns a request and its data into residuals, Jacobians and gradients over a compact vector of
// the varied coefficients, and maps that vector to and from unbounded solver variables. Each
// evaluation expands the vector with Full and passes over the points in chunks that write separate
// rows. Results are reused when the coefficients compare exactly equal: Residuals keeps its own
// point, while JacobianAt keeps another that Gradient reads but never replaces. The model and data
// are held by reference, so they must outlive the problem, and changing them would leave the kept
// results stale.
FitProblem::FitProblem(const FitRequest& request, const MeasuredData& data)
    : Model(request.Model), Data(data), Base(request.Start) {
  Vary = request.Vary != 0 ? request.Vary : request.Model.Uses();
  for (int k = 0; k < 10; ++k)
    if (Vary >> k & 1u) {
      // Index and Bounds grow together, so position j means the same coefficient in both: varying
      // A and C gives Index {0, 2}.
      Index.push_back(k);
      Bounds.push_back(request.Bounds[static_cast<std::size_t>(k)]);
    }
  // Each weight 1/s^2 must be a normal number: beyond that the residuals and their squares lose
  // digits or overflow, and a uniform scale of the deviations would change the result.
  if (data.Weighted())
    for (std::size_t i = 0; i < data.Sigma.size(); ++i) {
      const Extended s = data.Sigma[i], w = 1 / s;
      // Tests the square, which can overflow or go subnormal while w itself is still normal. A
      // zero deviation gives an infinite w and is refused as too small.
      if (!std::isnormal(w * w)) {
        char text[64];
        // to_chars writes no terminating null, hence the string built from the two ends.
        const auto end = std::to_chars(text, text + sizeof text, s).ptr;
        throw RefusedError("The standard deviation of point " + std::to_string(i + 1) + " is too " +
                           (std::fabs(s) < 1 ? "small" : "large") + " to weigh (" + std::string(text, end) + ")");
      }
      Weight.push_back(w);
    }
}

FitCoefficients FitProblem::Full(const Vector& c) const {
  FitCoefficients full = Base;
  for (int j = 0; j < Size(); ++j) full[static_cast<std::size_t>(Index[static_cast<std::size_t>(j)])] = c[j];
  return full;
}

bool FitProblem::Residuals(const Vector& c, Vector& r, int* faultAt) const {
  // Sizes are compared first because Eigen's comparison needs equal ones. A fault is kept like a
  // success, so asking again at a faulting point returns the same index without a pass.
  if (residualsAt_.size() == c.size() && residualsAt_ == c && residuals_.size() == Points()) {
    if (residualsFault_ < 0) {
      r = residuals_;
      return true;
    }
    if (faultAt) *faultAt = residualsFault_;
    return false;
  }
  const FitCoefficients full = Full(c);
  const std::size_t m = Data.Size();
  residuals_.resize(Points());
  // The first point where the model faults, of each chunk.
  std::vector<std::size_t> faults(ChunkCount(m), m);
  ForEachChunk(m, [&](std::size_t from, std::size_t to, std::size_t chunk) {
    for (std::size_t i = from; i < to; ++i) {
      Extended f = 0;
      const auto row = static_cast<Eigen::Index>(i);
      if (!Model.Evaluate(full, Data.X[i], Vary, f, nullptr)) {
        faults[chunk] = i;
        return;
      }
      // Weighted by 1/s, not its square, as the residual is squared later. One that overflows
      // counts as a fault of its point.
      residuals_[row] = Weight.empty() ? f - Data.Y[i] : (f - Data.Y[i]) * Weight[i];
      if (!std::isfinite(residuals_[row])) {
        faults[chunk] = i;
        return;
      }
    }
  });
  residualsAt_ = c;
  // Each chunk stops at its own first fault and m stands for none, so the minimum is the first
  // overall, whatever order the chunks ran in: with 100 points, {100, 62, 75} gives 62.
  const std::size_t first = *std::min_element(faults.begin(), faults.end());
  residualsFault_ = first == m ? -1 : static_cast<int>(first);
  // The caller's r is assigned only on success; at a fault it keeps its old contents.
  if (residualsFault_ < 0) {
    r = residuals_;
    return true;
  }
  if (faultAt) *faultAt = residualsFault_;
  return false;
}

bool FitProblem::Evaluate(const Vector& c, Vector& r, Matrix& jacobian) const {
  const FitCoefficients full = Full(c);
  const std::size_t m = Data.Size(), n = static_cast<std::size_t>(Size());
  r.resize(Points());
  jacobian.resize(Points(), Size());
  const std::size_t chunks = ChunkCount(m);
  chunkValues_.resize(chunks);
  chunkSlopes_.resize(chunks);
  // Chars rather than bools, since vector<bool> packs flags into shared words and chunks could not
  // set theirs independently.
  std::vector<char> ok(chunks, 1);
  ForEachChunk(m, [&](std::size_t from, std::size_t to, std::size_t chunk) {
    const std::size_t size = to - from;
    std::vector<Extended>& values = chunkValues_[chunk];
    std::vector<Extended>& slopes = chunkSlopes_[chunk];
    values.resize(size);
    slopes.resize(size * n);
    if (!Model.EvaluateColumns(full, std::span<const Extended>(Data.X).subspan(from, size), Vary, values, slopes)) {
      ok[chunk] = 0;
      return;
    }
    for (std::size_t i = 0; i < size; ++i) {
      const std::size_t at = from + i;
      const Extended w = Weight.empty() ? 1 : Weight[at];
      const auto row = static_cast<Eigen::Index>(at);
      // i counts within the chunk and at over all points. In a chunk of 128 from point 256, point
      // 258 has i = 2 and its second derivative is slopes[130].
      r[row] = (values[i] - Data.Y[at]) * w;
      if (!std::isfinite(r[row])) ok[chunk] = 0;
      for (std::size_t j = 0; j < n; ++j) {
        const Extended g = slopes[j * size + i] * w;
        jacobian(row, static_cast<Eigen::Index>(j)) = g;
        if (!std::isfinite(g)) ok[chunk] = 0;
      }
    }
  });
  return std::all_of(ok.begin(), ok.end(), [](char k) { return k != 0; });
}

void FitProblem::Evaluate(const Vector& c, Evaluation& into) const {
  // The point is recorded even when this fails, so JacobianAt does not evaluate a faulting point
  // twice.
  into.At = c;
  into.Ok = Evaluate(c, into.R, into.J);
}

// The kept point stays, so references from JacobianAt remain valid; a reference to the workspace
// then sees an empty matrix.
void FitProblem::ReleaseBuffers() const {
  scratch_ = {};
  workspace_ = Matrix();
}

const FitProblem::Evaluation& FitProblem::JacobianAt(const Vector& c) const {
  if (!(kept_.At.size() == c.size() && kept_.At == c && kept_.R.size() == Points())) Evaluate(c, kept_);
  return kept_;
}

bool FitProblem::Jacobian(const Vector& c, Vector& r, Matrix& jacobian) const {
  const Evaluation& e = JacobianAt(c);
  r = e.R;
  jacobian = e.J;
  return e.Ok;
}

bool FitProblem::Gradient(const Vector& c, Vector& gradient) const {
  if (kept_.At.size() == c.size() && kept_.At == c && kept_.R.size() == Points()) {
    if (kept_.Ok) gradient = kept_.J.transpose() * kept_.R;
    return kept_.Ok;
  }
  // Goes to the scratch point because CheckMinimum calls this at shifted coefficients while still
  // reading the kept residuals and Jacobian by reference.
  Evaluate(c, scratch_);
  if (scratch_.Ok) gradient = scratch_.J.transpose() * scratch_.R;
  return scratch_.Ok;
}

bool FitProblem::Bounded() const {
  return std::any_of(Bounds.begin(), Bounds.end(),
                     [](const CoefficientBound& b) { return std::isfinite(b.Low) || std::isfinite(b.High); });
}

Vector FitProblem::Clamped(const Vector& c) const {
  Vector into = c;
  for (int j = 0; j < Size(); ++j) {
    const CoefficientBound& b = Bounds[static_cast<std::size_t>(j)];
    into[j] = std::clamp(c[j], b.Low, b.High);
  }
  return into;
}

Vector FitProblem::Internal(const Vector& c) const {
  Vector u(c.size());
  for (int j = 0; j < Size(); ++j) {
    const CoefficientBound& b = Bounds[static_cast<std::size_t>(j)];
    const bool low = std::isfinite(b.Low), high = std::isfinite(b.High);
    if (low && high) {
      // For bounds 0 and 10, c = 7.5 gives asin(0.5), about 0.524, and External returns 7.5. The
      // clamp keeps rounding, or a c outside the range, from making asin NaN.
      u[j] = std::asin(std::clamp<Extended>(2 * (c[j] - b.Low) / (b.High - b.Low) - 1, -1, 1));
    } else if (low) {
      // A c below the bound is taken as on it. Of the two roots the non-negative one is chosen;
      // External gives the same c for either.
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
      // Clamped because rounding in the sum could land just past a bound.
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
      // The factor that turns a derivative by c into one by u. It is zero on a bound, here as in
      // the one-sided cases at u = 0, so a gradient by u vanishes there even where the sum of
      // squares still falls into the range.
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
