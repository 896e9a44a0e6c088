// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One curve of a one-variable sample file: a function of the curve list with its coefficients, its
// first or second numerical derivative with the step H, or its running integral.
#include <memory>
#include <vector>

#include "core/Errors.h"
#include "core/NumberTypes.h"
#include "functions/ListFunctions.h"

namespace veltrana {

class IntegralColumn;

struct FileCurve {
  // The derivative routines of the analysis, which this layer does not reach itself.
  using Derivative = Real6 (*)(const CurveEvaluator& f, const Coefficients& c, Real6 x, Real6 h);

  FileCurve(CurveEvaluator f, const Coefficients& c) : Function(std::move(f)), C(c) {}
  FileCurve(CurveEvaluator f, const Coefficients& c, Derivative d, Real6 h)
      : Function(std::move(f)), C(c), Derived(d), H(h) {}
  // The integral of f from a to b, one step of a range `span` wide, by the analysis's driver; the
  // writer sums these step by step.
  using StepIntegral = Extended (*)(const CurveEvaluator& f, const Coefficients& c, Extended a, Extended b,
                                    Extended span);
  FileCurve(CurveEvaluator f, const Coefficients& c, StepIntegral i)
      : Function(std::move(f)), C(c), Integrated(i) {}

  Real6 At(Real6 x) const {
    if (Column) return ColumnAt(x);
    return Derived ? Derived(Function, C, x, H) : Function(C, x);
  }

  CurveEvaluator Function;
  Coefficients C{};
  Derivative Derived = nullptr;
  Real6 H;
  StepIntegral Integrated = nullptr;
  // The running integral's values, worked out a block of positions ahead of the writer.
  std::shared_ptr<const IntegralColumn> Column;

 private:
  Real6 ColumnAt(Real6 x) const;
};

// Curve c's value at x; an error it raises is marked with c, so that a caller can name the curve of
// the file's first failure.
inline Real6 CurveValue(const std::vector<FileCurve>& curves, std::size_t c, Real6 x) {
  try {
    return curves[c].At(x);
  } catch (Error& e) {
    e.SetCurve(static_cast<int>(c));
    throw;
  }
}

}  // namespace veltrana
