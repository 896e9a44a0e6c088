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
// a trial point gives residuals far beyond any seen, so the solver rejects the step and shrinks
// its trust region; it never stops the fit. The best point evaluated is kept.
struct Residuals : Eigen::DenseFunctor<Extended> {
  explicit Residuals(const FitProblem& problem)
      : Eigen::DenseFunctor<Extended>(problem.Size(), problem.Points()), p(problem) {}

  int operator()(const Vector& u, Vector& fvec) {
    ++evaluations;
    const Vector c = p.External(u);
    if (!p.Residuals(c, fvec)) {
      fvec.setConstant(p.Points(), kRejected);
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

  static constexpr Extended kRejected = 1e1000L;
  const FitProblem& p;
  int evaluations = 0;
  Extended bestRss = std::numeric_limits<Extended>::infinity();
  Vector best;
};

// Gauss-Newton steps from the best point in the bounds' variables: the last digits a trust region
// leaves. A step is kept only where it lowers the sum of squares, halved a few times otherwise, so a
// stationary point that is no minimum stays where it is for the check to find; they end once
// negligible.
void Polish(Residuals& f) {
  const FitProblem& p = f.p;
  for (int round = 0; round < 30; ++round) {
    const Vector u = p.Internal(f.best);
    const FitProblem::Evaluation& e = p.JacobianAt(f.best);
    if (!e.Ok) return;
    const Vector& r = e.R;
    const Vector slopes = p.Slopes(u);
    Vector norms(p.Size());
    for (int k = 0; k < p.Size(); ++k) norms[k] = (e.J.col(k) * slopes[k]).norm();
    if ((norms.array() == 0).any()) return;
    Matrix& scaled = p.Workspace();
    scaled = e.J * slopes.asDiagonal() * norms.cwiseInverse().asDiagonal();
    const Eigen::CompleteOrthogonalDecomposition<Eigen::Ref<Matrix>> cod(scaled);
    const Vector step = -(cod.solve(r).array() / norms.array()).matrix();
    bool kept = false;
    Extended length = 2;
    for (int halving = 0; halving < 8 && !kept; ++halving) {
      length /= 2;
      const Vector c = p.External(u + length * step);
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
    for (int k = 0; k < p.Size(); ++k)
      if (std::fabs(length * step[k]) > 1e-17L * std::fabs(u[k])) negligible = false;
    if (negligible) return;
  }
}

// The start the solver takes: a coefficient that starts on one of its bounds, where the change of
// variables has no slope and the solver could never move it, a little inside (a millionth of the
// range, or of the bound's size from one bound alone).
Vector SolverStart(const FitProblem& p, const Vector& start) {
  Vector from = start;
  const Vector slopes = p.Slopes(p.Internal(start));
  for (int j = 0; j < p.Size(); ++j) {
    if (slopes[j] != 0) continue;
    const CoefficientBound& b = p.Bounds[static_cast<std::size_t>(j)];
    const bool low = std::isfinite(b.Low), high = std::isfinite(b.High);
    const Extended inward = low && high ? 1e-6L * (b.High - b.Low)
                                        : 1e-6L * std::max<Extended>(std::fabs(low ? b.Low : b.High), 1);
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
    while (status == Eigen::LevenbergMarquardtSpace::NotStarted || status == Eigen::LevenbergMarquardtSpace::Running) {
      if (iterations >= request.MaxIterations)
        throw FitFailed("The fit did not converge within " + std::to_string(request.MaxIterations) + " iterations",
                        f.bestRss);
      status = lm.minimizeOneStep(u);
      ++iterations;
      if (progress && !progress->Advance(static_cast<std::uint64_t>(iterations),
                                         static_cast<std::uint64_t>(request.MaxIterations)))
        throw WorkCancelled();
    }
    Polish(f);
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
