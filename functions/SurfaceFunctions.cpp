// SPDX-License-Identifier: GPL-2.0-or-later
#include "functions/SurfaceFunctions.h"

#include <cmath>

#include "core/FloatOps.h"
#include "functions/Evaluation.h"
#include "functions/FunctionTable.h"
#include "functions/SurfaceTerms.h"

namespace veltrana {

using eval::Hold;

namespace {
enum Letter { A = 0, B = 1, C = 2, D = 3 };

// The X term first, then the Y term, then their join: the order in which the formula fails.
template <class Form>
Real6 Separable(const Coefficients& c, Real6 x, Real6 y) {
  const Form form(c);
  // Needs its own statement: C++ does not fix the order in which arguments are evaluated, so with
  // both calls inside Value the Y term could fail first.
  const auto tx = form.OfX(x);
  return form.Value(tx, form.OfY(y));
}
}  // namespace

Real6 PlaneSurface(const Coefficients& c, Real6 x, Real6 y) { return Separable<terms::Plane>(c, x, y); }

Real6 CosSumSurface(const Coefficients& c, Real6 x, Real6 y) { return Separable<terms::CosSum>(c, x, y); }

Real6 CosWaveSurface(const Coefficients& c, Real6 x, Real6 y) {
  const Extended u = (c[B] * x + c[C] * y) + c[D];
  return Hold(c[A] * std::cos(u));
}

Real6 ExpSumSurface(const Coefficients& c, Real6 x, Real6 y) { return Separable<terms::ExpSum>(c, x, y); }

Real6 ExpPlaneSurface(const Coefficients& c, Real6 x, Real6 y) {
  // Rounded to Real6 before the cutoff test, so the test and Exp see the same exponent. An
  // exponent of exactly -10 is still evaluated.
  const Real6 t = Hold((c[B] * x + c[C] * y) + c[D]);
  if (t < -ExpCutoff) return Real6();
  return Hold(c[A] * Exp(t));
}

Real6 ParaboloidSurface(const Coefficients& c, Real6 x, Real6 y) { return Separable<terms::Paraboloid>(c, x, y); }

Real6 SaddleSurface(const Coefficients& c, Real6 x, Real6 y) { return Separable<terms::Saddle>(c, x, y); }

Real6 PaddSurface(const Coefficients& c, Real6 x, Real6 y) {
  const terms::Padd form(c);
  // Both guards come before OfX, whose quotient or exponential may fail: with X = 2 and Y = 0 the
  // result is 0 and neither is formed.
  if (form.Guarded(x) || form.Guarded(y)) return Real6();
  return form.Value(form.OfX(x), form.OfY(y));
}

}  // namespace veltrana
