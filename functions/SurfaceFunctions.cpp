// SPDX-License-Identifier: GPL-2.0-or-later
#include "functions/SurfaceFunctions.h"

#include <cmath>

#include "core/FloatOps.h"
#include "functions/Evaluation.h"
#include "functions/FunctionTable.h"

namespace veltrana {

using eval::Hold;

namespace {
enum Letter { A = 0, B = 1, C = 2, D = 3 };

// A divisor of the quadric surfaces: a coefficient of magnitude below 0.001 (held as a Real6)
// stands for 1, so a zero coefficient is no fault.
Extended DivisorOf(Real6 coefficient) {
  static const Real6 kBound(0.001L);
  return std::fabs(static_cast<Extended>(coefficient)) < kBound ? 1.0L : static_cast<Extended>(coefficient);
}
}  // namespace

Real6 PlaneSurface(const Coefficients& c, Real6 x, Real6 y) { return Hold((c[B] * x + c[A]) + c[C] * y); }

Real6 CosSumSurface(const Coefficients& c, Real6 x, Real6 y) {
  const Extended bx = c[B] * x;
  const Extended dy = c[D] * y;
  return Hold(c[A] * std::cos(bx) + c[C] * std::cos(dy));
}

Real6 CosWaveSurface(const Coefficients& c, Real6 x, Real6 y) {
  const Extended u = (c[B] * x + c[C] * y) + c[D];
  return Hold(c[A] * std::cos(u));
}

Real6 ExpSumSurface(const Coefficients& c, Real6 x, Real6 y) {
  const Real6 t1 = Hold(c[B] * x);
  const Real6 e1 = t1 < -ExpCutoff ? Real6() : Hold(c[A] * Exp(t1));
  const Real6 t2 = Hold(c[D] * y);
  const Real6 e2 = t2 < -ExpCutoff ? Real6() : Hold(c[C] * Exp(t2));
  return Hold(e1 + static_cast<Extended>(e2));
}

Real6 ExpPlaneSurface(const Coefficients& c, Real6 x, Real6 y) {
  const Real6 t = Hold((c[B] * x + c[C] * y) + c[D]);
  if (t < -ExpCutoff) return Real6();
  return Hold(c[A] * Exp(t));
}

Real6 ParaboloidSurface(const Coefficients& c, Real6 x, Real6 y) {
  const Extended u = x / DivisorOf(c[A]);
  const Extended v = y / DivisorOf(c[B]);
  return Hold(u * u + v * v);
}

Real6 SaddleSurface(const Coefficients& c, Real6 x, Real6 y) {
  const Extended u = x / DivisorOf(c[A]);
  const Extended v = y / DivisorOf(c[B]);
  return Hold(u * u - v * v);
}

Real6 PaddSurface(const Coefficients& c, Real6 x, Real6 y) {
  if (x <= 0.001L) return Real6();
  if (y <= 0.001L) return Real6();
  const Real6 t = Hold(c[C] / x);
  const Real6 e = t < -ExpCutoff ? Real6() : Hold(c[B] * Exp(t));
  return Hold(Divide(y, e + 1.0L));  // A takes no part: the dividend is Y
}

}  // namespace veltrana
