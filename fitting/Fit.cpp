// SPDX-License-Identifier: GPL-2.0-or-later
#include "fitting/Fit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include <unsupported/Eigen/LevenbergMarquardt>

#include "fitting/FitCheck.h"
#include "fitting/FitProblem.h"
#include "fitting/FitStatistics.h"

namespace veltrana {

FitFailed::FitFailed(const std::string& reason, Extended bestRss) : Error(reason), bestRss_(bestRss) {}

namespace {

using fit::FitProblem;
using fit::Matrix;
using fit::Vector;
using fit::Verdict;

// The solver's view of the problem: residuals and Jacobian in the bounds' variables u. A fault at
// a trial point gives residuals far beyond any seen (their norm half the largest number, whatever
// the weights), so the solver rejects the step and shrinks its trust region; it never stops the
// fit. The best point evaluated is kept.
struct Residuals : Eigen::DenseFunctor<Extended> {
  explicit Residuals(const FitProblem& problem)
      : Eigen::DenseFunctor<Extended>(problem.Size(), problem.Points()), p(problem) {}

  int operator()(const Vector& u, Vector& fvec) {
    ++evaluations;
    const Vector c = p.External(u);
    if (!p.Residuals(c, fvec)) {
      fvec.setConstant(p.Points(), std::numeric_limits<Extended>::max() / 2 / std::sqrt(static_cast<Extended>(p.Points())));
      return 0;
    }
    const Extended rss = fvec.squaredNorm();
    if (rss < bestRss) {
      bestRss = rss;
      best = c;
    }
    return 0;
  }

  int df(const Vector& u, Matrix& jacobian) {
    const FitProblem::Evaluation& e = p.JacobianAt(p.External(u));
    if (!e.Ok) return -1;
    jacobian = e.J * p.Slopes(u).asDiagonal();
    return 0;
  }

  const FitProblem& p;
  int evaluations = 0;
  Extended bestRss = std::numeric_limits<Extended>::infinity();
  Vector best;
};

// Gauss-Newton steps from the best point: the last digits a trust region leaves. A step is kept
// only where it lowers the sum of squares, halved a few times otherwise, so a stationary point that
// is no minimum stays where it is for the check to find; they end once negligible. In the bounds'
// variables, a coefficient where the change of variables has no slope (on its bound) is held and
// the others still move. `direct` steps in the coefficients themselves instead, which places them
// to their own last digits however wide or narrow their bounds: a coefficient on a bound whose sum
// of squares falls only outwards is held there, and a step that would cross a bound stops on it.
void Polish(Residuals& f, bool direct) {
  const FitProblem& p = f.p;
  const int n = p.Size();
  for (int round = 0; round < 30; ++round) {
    const Vector u = direct ? f.best : p.Internal(f.best);
    const FitProblem::Evaluation& e = p.JacobianAt(f.best);
    if (!e.Ok) return;
    const Vector& r = e.R;
    const Vector slopes = direct ? Vector::Ones(n).eval() : p.Slopes(u);
    const Vector columns = fit::ColumnNorms(e.J);
    std::vector<int> moved;
    for (int k = 0; k < n; ++k) {
      const int side = direct ? fit::AtBound(p, f.best, k) : 0;
      const bool held = direct ? side != 0 && e.J.col(k).dot(r) * side <= 0 : slopes[k] == 0;
      if (!held && columns[k] != 0) moved.push_back(k);
    }
    if (moved.empty()) return;
    const int m = static_cast<int>(moved.size());
    Vector norms(m);
    Matrix& scaled = p.Workspace();
    scaled.resize(e.J.rows(), m);
    for (int k = 0; k < m; ++k) {
      const int j = moved[static_cast<std::size_t>(k)];
      norms[k] = columns[j] * std::fabs(slopes[j]);
      scaled.col(k) = (e.J.col(j) * slopes[j]) * (1 / norms[k]);
    }
    const Eigen::CompleteOrthogonalDecomposition<Eigen::Ref<Matrix>> cod(scaled);
    const Vector reduced = -(cod.solve(r).array() / norms.array()).matrix();
    Vector step = Vector::Zero(n);
    for (int k = 0; k < m; ++k) step[moved[static_cast<std::size_t>(k)]] = reduced[k];
    // In the coefficients themselves, the step ends on the first bound it meets.
    Extended reach = 1;
    if (direct)
      for (int k = 0; k < n; ++k) {
        const CoefficientBound& b = p.Bounds[static_cast<std::size_t>(k)];
        if (u[k] + step[k] > b.High) reach = std::min(reach, (b.High - u[k]) / step[k]);
        if (u[k] + step[k] < b.Low) reach = std::min(reach, (b.Low - u[k]) / step[k]);
      }
    bool kept = false;
    Extended length = 2 * reach;
    for (int halving = 0; halving < 8 && !kept; ++halving) {
      length /= 2;
      const Vector c = direct ? p.Clamped(u + length * step) : p.External(u + length * step);
      Vector trial;
      ++f.evaluations;
      if (!p.Residuals(c, trial)) continue;
      const Extended rss = trial.squaredNorm();
      if (rss < f.bestRss) {
        f.bestRss = rss;
        f.best = c;
        kept = true;
      }
    }
    if (!kept) return;
    bool negligible = true;
    for (int k = 0; k < n; ++k)
      if (std::fabs(length * step[k]) > 1e-17L * std::fabs(u[k])) negligible = false;
    if (negligible) return;
  }
}

// The iterations of one attempt where a coefficient has bounds.
constexpr int kBoundedAttempt = 100;

// The start the solver takes: a coefficient that starts on one of its bounds, where the change of
// variables has no slope and the solver could never move it, a little inside: a millionth of the
// coefficient's own size (at least 1), and no more than a millionth of the range.
Vector SolverStart(const FitProblem& p, const Vector& start) {
  Vector from = start;
  const Vector slopes = p.Slopes(p.Internal(start));
  for (int j = 0; j < p.Size(); ++j) {
    if (slopes[j] != 0) continue;
    const CoefficientBound& b = p.Bounds[static_cast<std::size_t>(j)];
    const bool low = std::isfinite(b.Low), high = std::isfinite(b.High);
    Extended inward = 1e-6L * std::max<Extended>(std::fabs(start[j]), 1);
    if (low && high) inward = std::min(inward, 1e-6L * (b.High - b.Low));
    const bool atLow = low && !(start[j] - b.Low > inward);
    from[j] = atLow ? b.Low + inward : b.High - inward;
  }
  return from;
}

// The shortest decimals that read back to the same extended value, for messages.
std::string Quoted(Extended v) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

}  // namespace

FitResult FitMeasuredData(const FitRequest& request, const MeasuredData& data, WorkProgress* progress) {
  const FitProblem p(request, data);
  if (p.Size() == 0) throw RefusedError("There is no coefficient to fit");
  if ((p.Vary & ~request.Model.Uses()) != 0) {
    for (int k = 0; k < 10; ++k)
      if ((p.Vary & ~request.Model.Uses()) >> k & 1u)
        throw RefusedError(std::string("The model has no coefficient to fit named ") + static_cast<char>('A' + k));
  }
  if (p.Points() <= p.Size()) throw RefusedError("A fit needs more points than coefficients to fit");
  Vector start(p.Size());
  for (int j = 0; j < p.Size(); ++j) {
    start[j] = request.Start[static_cast<std::size_t>(p.Index[static_cast<std::size_t>(j)])];
    const CoefficientBound& b = p.Bounds[static_cast<std::size_t>(j)];
    if (!(b.Low < b.High)) throw RefusedError("The bounds of " + p.Letter(j) + " leave no room");
    if (start[j] < b.Low || start[j] > b.High)
      throw RefusedError("The start of " + p.Letter(j) + " lies outside its bounds");
  }
  if (progress && !progress->Advance(0, static_cast<std::uint64_t>(request.MaxIterations))) throw WorkCancelled();

  // The start: the model must be defined at every point, and every coefficient must act on it.
  {
    Vector r;
    int at = -1;
    if (!p.Residuals(start, r, &at))
      throw FitFailed("The model cannot be evaluated at the start values (at X = " +
                          Quoted(data.X[static_cast<std::size_t>(at)]) + ")",
                      std::numeric_limits<Extended>::quiet_NaN());
    const FitProblem::Evaluation& e = p.JacobianAt(start);
    if (!e.Ok) throw FitFailed("The model's derivatives cannot be evaluated at the start values", r.squaredNorm());
    const Verdict v = fit::CheckIndependent(p, e.J);
    if (v.What != Verdict::Minimum)
      throw FitFailed("The coefficient " + p.Letter(v.Coefficient) + " " + v.Reason() + " at the start values",
                      r.squaredNorm());
  }

  Residuals f(p);
  const Vector from = SolverStart(p, start);
  {
    Vector r;
    f(p.Internal(from), r);
    if (!std::isfinite(f.bestRss)) f(p.Internal(start), r);
    // Residuals whose squares sum beyond the largest number leave nothing to compare steps by.
    if (!std::isfinite(f.bestRss))
      throw FitFailed("The sum of squares at the start values is too large to hold", f.bestRss);
  }
  // The attempts a plain trust-region run gets: the classic initial step and column scaling first;
  // then, as the first may have stopped in a dead end (a plateau where a coefficient no longer
  // acts), alternately from the best point and from the start again, with smaller and larger first
  // steps and with the variables unscaled.
  struct Attempt {
    bool fromStart;
    Extended factor;
    bool unitScaling;
  };
  constexpr Attempt kAttempts[] = {{true, 100, false},  {false, 1, false},    {true, 1, true},
                                   {true, 0.01L, false}, {false, 100, true},  {true, 100, true},
                                   {false, 0.01L, false}, {true, 1, false}};
  int iterations = 0;
  Verdict verdict{Verdict::NotStationary};
  for (const Attempt& attempt : kAttempts) {
    // The solver's Jacobians go before the checks make theirs, and the checks' scratch ones from the
    // start before the first run.
    {
      if (iterations == 0) p.ReleaseBuffers();
      Eigen::LevenbergMarquardt<Residuals> lm(f);
      lm.setFactor(attempt.factor);
      lm.setXtol(1e-15L);
      lm.setFtol(1e-18L);
      lm.setGtol(0);
      lm.setMaxfev(std::numeric_limits<int>::max());
      Vector u = p.Internal(attempt.fromStart ? from : f.best);
      if (attempt.unitScaling) {
        lm.setExternalScaling(true);
        lm.diag().setOnes(p.Size());
      }
      auto status = lm.minimizeInit(u);
      // With a bound, the solver may only creep towards one the result presses against (the change
      // of variables has no slope there), and the steps in the coefficients themselves settle it.
      int attemptIterations = 0;
      while (status == Eigen::LevenbergMarquardtSpace::NotStarted || status == Eigen::LevenbergMarquardtSpace::Running) {
        if (p.Bounded() && attemptIterations++ >= kBoundedAttempt) break;
        if (iterations >= request.MaxIterations)
          throw FitFailed("The fit did not converge within " + std::to_string(request.MaxIterations) + " iterations",
                          f.bestRss);
        status = lm.minimizeOneStep(u);
        ++iterations;
        if (progress && !progress->Advance(static_cast<std::uint64_t>(iterations),
                                           static_cast<std::uint64_t>(request.MaxIterations)))
          throw WorkCancelled();
      }
    }
    Polish(f, false);
    if (p.Bounded()) Polish(f, true);
    verdict = fit::CheckMinimum(p, f.best);
    if (verdict.What == Verdict::Minimum) {
      FitResult result;
      fit::FillStatistics(p, f.best, result);
      result.Iterations = iterations;
      result.Evaluations = f.evaluations;
      return result;
    }
    if (verdict.What == Verdict::NoEffect || verdict.What == Verdict::Dependent) break;
  }
  if (verdict.What == Verdict::NoEffect || verdict.What == Verdict::Dependent)
    throw FitFailed("The coefficient " + p.Letter(verdict.Coefficient) + " " + verdict.Reason() + " at the result",
                    f.bestRss);
  throw FitFailed(verdict.Reason(), f.bestRss);
}

std::vector<Extended> FitResiduals(const FitModel& model, const FitCoefficients& c, const MeasuredData& data) {
  std::vector<Extended> r(data.Size());
  for (std::size_t i = 0; i < data.Size(); ++i) {
    Extended f = 0;
    r[i] = model.Evaluate(c, data.X[i], 0, f, nullptr) ? data.Y[i] - f : std::numeric_limits<Extended>::quiet_NaN();
  }
  return r;
}

}  // namespace veltrana
