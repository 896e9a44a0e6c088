// SPDX-License-Identifier: GPL-2.0-or-later
#include "functions/CurveFunctions.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "core/FloatOps.h"
#include "functions/Evaluation.h"
#include "functions/FunctionTable.h"
#include "functions/ReducedTrig.h"

namespace veltrana {

using eval::Hold;

namespace {
enum Letter { A = 0, B = 1, C = 2, D = 3 };

// e^u and e^-u of the hyperbolic functions, each cut off on its own side.
struct HyperbolicTerms {
  Extended up, down;
};

HyperbolicTerms TermsOf(Real6 u) {
  const Extended up = u < -ExpCutoff ? 0.0L : static_cast<Extended>(Hold(Exp(u)));
  const Extended down = u > ExpCutoff ? 0.0L : static_cast<Extended>(Hold(Exp(-static_cast<Extended>(u))));
  return {up, down};
}

Real6 LinearArgument(const Coefficients& c, Real6 x) { return Hold(c[B] * x + c[C]); }
}  // namespace

Real6 PolynomialCurve(const Coefficients& c, Real6 x) {
  const int n = eval::Degree(c[A]);
  Real6 sum = c[B];
  Real6 power(1.0L);
  for (int k = 1; k <= n; ++k) {
    power = Hold(power * x);
    sum = Hold(sum + c[k + 1] * power);
  }
  return sum;
}

Real6 RationalPowerCurve(const Coefficients& c, Real6 x) {
  const int m = eval::SignedExponent(c[C]);
  if (x == 0 || c[A] == 0 || m == 0) return Real6();
  const int n = eval::SignedExponent(c[B]);
  // x^|n| is kept as a Real6 before the root is taken, so it must fit on its own.
  Real6 p = eval::RepeatedPower(x, std::abs(n));
  const int root = std::abs(m);
  if (p > 0) {
    p = Hold(Exp(std::log(static_cast<Extended>(p)) / root));
  } else if (p < 0) {
    // Only an odd root of a negative number is real.
    p = root % 2 == 1 ? Hold(-Exp(std::log(-static_cast<Extended>(p)) / root)) : Real6();
  }
  if (p != 0 && n * m < 0) p = Hold(Divide(1.0L, p));
  return Hold(c[A] * p);
}

Real6 ExpCurve(const Coefficients& c, Real6 x) {
  const Real6 t = Hold(c[B] * x);
  if (t < -ExpCutoff) return Real6();
  return Hold(c[A] * Exp(t));
}

Real6 ExpSquareCurve(const Coefficients& c, Real6 x) {
  const Real6 t = Hold(c[B] * (x * x));
  if (t < -ExpCutoff) return Real6();
  return Hold(c[A] * Exp(t));
}

Real6 LnCurve(const Coefficients& c, Real6 x) {
  const Real6 t = Hold(c[B] * x);
  if (t <= 0) return Real6();
  return Hold(c[A] * std::log(static_cast<Extended>(t)));
}

Real6 LnSquareCurve(const Coefficients& c, Real6 x) {
  const Real6 t = Hold(c[B] * (x * x));
  if (t <= 0) return Real6();
  return Hold(c[A] * std::log(static_cast<Extended>(t)));
}

Real6 SinCurve(const Coefficients& c, Real6 x) {
  return HeldScaledSin(c[A], c[B] * x + c[C]);
}

Real6 TanCurve(const Coefficients& c, Real6 x) {
  return HeldScaledTan(c[A], LinearArgument(c, x));
}

Real6 SecCurve(const Coefficients& c, Real6 x) {
  const Extended u = c[B] * x + c[C];  // the argument itself is not rounded, only its cosine
  const Real6 k = HeldCos(u);
  return Hold(Divide(c[A], k));
}

Real6 SinhCurve(const Coefficients& c, Real6 x) {
  const HyperbolicTerms e = TermsOf(LinearArgument(c, x));
  return Hold(c[A] * (e.up - e.down) * 0.5L);
}

Real6 CoshCurve(const Coefficients& c, Real6 x) {
  const HyperbolicTerms e = TermsOf(LinearArgument(c, x));
  return Hold(c[A] * (e.up + e.down) * 0.5L);
}

Real6 TanhCurve(const Coefficients& c, Real6 x) {
  // At most one term is cut off, so the denominator is never 0.
  const HyperbolicTerms e = TermsOf(LinearArgument(c, x));
  return Hold(Divide(c[A] * (e.up - e.down), e.up + e.down));
}

Real6 CothCurve(const Coefficients& c, Real6 x) {
  const Real6 u = LinearArgument(c, x);
  if (u == 0) return Real6();
  const HyperbolicTerms e = TermsOf(u);
  // For a tiny |u| both terms round to the same Real6: treated like the pole itself.
  if (e.up - e.down == 0) return Real6();
  return Hold(Divide(c[A] * (e.up + e.down), e.up - e.down));
}

Real6 DampedSinCurve(const Coefficients& c, Real6 x) {
  const Real6 t = Hold(c[D] * x);
  if (t < -ExpCutoff) return Real6();
  return HeldScaledSin(c[A] * Exp(t), c[B] * x + c[C]);
}

Real6 PowerSinCurve(const Coefficients& c, Real6 x) {
  if (x == 0 || c[A] == 0) return Real6();
  const int d = eval::SignedExponent(c[D]);
  Real6 p = eval::RepeatedPower(x, std::abs(d));
  // A power that fell below the Real6 range is 0 here, and its reciprocal a division by zero.
  if (d < 0) p = Hold(Divide(1.0L, p));
  return HeldScaledSin(c[A] * p, c[B] * x + c[C]);
}

Real6 GaussCurve(const Coefficients& c, Real6 x) {
  if (c[B] == 0) return Real6();
  const Extended z = (x - c[A]) / c[B];
  const Real6 t = Hold(z * z * 0.5L);
  if (t > ExpCutoff) return Real6();
  const Extended sqrtTwoPi = std::sqrt(2.0L * std::numbers::pi_v<Extended>);
  return Hold(Exp(-static_cast<Extended>(t)) / c[B] / sqrtTwoPi);
}

Real6 PaddCurve(const Coefficients& c, Real6 x) {
  if (x <= 0.001L) return Real6();
  const Real6 t = Hold(c[C] / x);
  const Real6 e = t < -ExpCutoff ? Real6() : Hold(c[B] * Exp(t));
  return Hold(Divide(c[A], e + 1.0L));
}

}  // namespace veltrana
