// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One fit's least-squares problem: the residuals (f(x) - y) / s of the points and their Jacobian by
// the varied coefficients, in the coefficients' own values, and the bounds' change of variables
// that lets an unbounded solver keep a coefficient inside its bounds.
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "fitting/Fit.h"

namespace veltrana::fit {

using Vector = Eigen::Matrix<Extended, Eigen::Dynamic, 1>;
using Matrix = Eigen::Matrix<Extended, Eigen::Dynamic, Eigen::Dynamic>;

struct FitProblem {
  FitProblem(const FitRequest& request, const MeasuredData& data);

  const FitModel& Model;
  const MeasuredData& Data;
  FitCoefficients Base;            // the start; its varied elements are replaced
  CoefficientMask Vary = 0;
  std::vector<int> Index;          // the varied coefficients, in the order of their letters
  std::vector<CoefficientBound> Bounds;  // of each varied one
  std::vector<Extended> Weight;    // 1/s of each point, empty when unweighted

  int Points() const { return static_cast<int>(Data.Size()); }
  int Size() const { return static_cast<int>(Index.size()); }
  FitCoefficients Full(const Vector& c) const;
  std::string Letter(int j) const { return std::string(1, static_cast<char>('A' + Index[static_cast<std::size_t>(j)])); }

  // False at a fault of the model at any point; `faultAt` then tells which.
  bool Residuals(const Vector& c, Vector& r, int* faultAt = nullptr) const;
  bool Jacobian(const Vector& c, Vector& r, Matrix& jacobian) const;

  // The residuals and Jacobian at one point, Ok false at a fault of the model (R and J are then
  // unspecified).
  struct Evaluation {
    Vector At;
    Vector R;
    Matrix J;
    bool Ok = false;
  };
  // Those at c, kept until the next call at another point: a fit asks for the same point more
  // than once (the start, the point polished, checked and reported), each pass over many points.
  const Evaluation& JacobianAt(const Vector& c) const;
  // J^T r at c, the gradient of half the sum of squares, without disturbing what JacobianAt keeps.
  bool Gradient(const Vector& c, Vector& gradient) const;
  // Frees the scratch point and the workspace, for a stretch that needs neither (a solver run).
  void ReleaseBuffers() const;
  // A matrix of the points' rows to scale a Jacobian into and decompose in place, kept between
  // the checks and reports of a fit; its contents are the last user's.
  Matrix& Workspace() const { return workspace_; }

  // The change of variables: c inside its bounds for every real u. Both bounds: the sine of u
  // spans the range; one bound: the square of u measured from it; none: c itself.
  Vector Internal(const Vector& c) const;
  Vector External(const Vector& u) const;
  Vector Slopes(const Vector& u) const;  // dc/du of each
  // Whether any varied coefficient has a bound.
  bool Bounded() const;
  Vector Clamped(const Vector& c) const;  // each coefficient moved onto a bound it lies beyond

 private:
  void Evaluate(const Vector& c, Evaluation& into) const;
  bool Evaluate(const Vector& c, Vector& r, Matrix& jacobian) const;

  // The buffers of the passes over the points, kept between them so that a large fit does not
  // map fresh memory for each: the kept point, a scratch one, each chunk's values and slopes. They
  // make a problem one fit's own, used by one thread at a time.
  mutable Evaluation kept_, scratch_;
  mutable Matrix workspace_;
  mutable std::vector<std::vector<Extended>> chunkValues_, chunkSlopes_;
  mutable Vector residualsAt_, residuals_;
  mutable int residualsFault_ = -1;  // the point of the kept residuals' fault, -1 for none
};

}  // namespace veltrana::fit
