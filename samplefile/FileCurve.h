// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One curve of a one-variable sample file: a function of the curve list with its coefficients, or
// its first or second numerical derivative with the step H.
#include <vector>

#include "core/NumberTypes.h"
#include "functions/ListFunctions.h"

namespace veltrana {

struct FileCurve {
  // The derivative routines of the analysis, which this layer does not reach itself.
  using Derivative = Real6 (*)(const CurveEvaluator& f, const Coefficients& c, Real6 x, Real6 h);

  FileCurve(CurveEvaluator f, const Coefficients& c) : Function(std::move(f)), C(c) {}
  FileCurve(CurveEvaluator f, const Coefficients& c, Derivative d, Real6 h)
      : Function(std::move(f)), C(c), Derived(d), H(h) {}

  Real6 At(Real6 x) const { return Derived ? Derived(Function, C, x, H) : Function(C, x); }

  CurveEvaluator Function;
  Coefficients C{};
  Derivative Derived = nullptr;
  Real6 H;
};

}  // namespace veltrana
