// SPDX-License-Identifier: GPL-2.0-or-later
#include "fitting/CurveRows.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <numeric>

#include "fitting/ModelMath.h"

namespace veltrana::fit {

namespace {

enum Letter { A = 0, B = 1, C = 2, D = 3 };

// x^e for the power curves. x > 0 is the smooth power; x < 0 has a real power only for a whole
// exponent, and x = 0 gives 0 as the curve does.
template <class T>
T PowerOfX(Extended x, const T& e) {
  if (x == 0) return T(0);
  const Extended ev = ValueOf(e);
  if (x > 0) return SignedPower(x, e, 1);
  if (ev != std::nearbyint(ev)) Fault();
  return SignedPower(x, e, std::fmod(std::fabs(ev), 2.0L) == 1 ? -1 : 1);
}

// x^(n/m): for x < 0 real where n and m are whole and the reduced m odd.
template <class T>
T RationalPowerOfX(Extended x, const T& n, const T& m) {
  if (x == 0) return T(0);
  const T e = Over(n, m);
  if (x > 0) return SignedPower(x, e, 1);
  const Extended nv = ValueOf(n), mv = ValueOf(m);
  if (nv != std::nearbyint(nv) || mv != std::nearbyint(mv) || std::fabs(nv) > 1e9L || std::fabs(mv) > 1e9L) Fault();
  const long long ni = std::llround(nv), mi = std::llround(mv);
  const long long g = std::gcd(ni, mi);
  if ((mi / g) % 2 == 0) Fault();
  return SignedPower(x, e, (ni / g) % 2 != 0 ? -1 : 1);
}

template <class T>
T Argument(const T* c, Extended x) {
  return c[B] * T(x) + c[C];
}

constexpr auto kPolynomial = [](const auto* c, Extended x, int degree) {
  auto sum = c[degree + 1];
  for (int k = degree; k >= 1; --k) sum = sum * decltype(sum)(x) + c[k];
  return sum;
};
constexpr auto kRationalPower = [](const auto* c, Extended x, int) { return c[A] * RationalPowerOfX(x, c[B], c[C]); };
constexpr auto kExp = [](const auto* c, Extended x, int) { return c[A] * Exp(c[B] * x); };
constexpr auto kExpSquare = [](const auto* c, Extended x, int) { return c[A] * Exp(c[B] * (x * x)); };
constexpr auto kLn = [](const auto* c, Extended x, int) { return c[A] * Ln(c[B] * x); };
constexpr auto kLnSquare = [](const auto* c, Extended x, int) { return c[A] * Ln(c[B] * (x * x)); };
constexpr auto kSin = [](const auto* c, Extended x, int) { return c[A] * Sin(Argument(c, x)); };
constexpr auto kTan = [](const auto* c, Extended x, int) {
  const auto u = Argument(c, x);
  return Over(c[A] * Sin(u), Cos(u));
};
constexpr auto kSec = [](const auto* c, Extended x, int) { return Over(c[A], Cos(Argument(c, x))); };
constexpr auto kSinh = [](const auto* c, Extended x, int) { return c[A] * Sinh(Argument(c, x)); };
constexpr auto kCosh = [](const auto* c, Extended x, int) { return c[A] * Cosh(Argument(c, x)); };
constexpr auto kTanh = [](const auto* c, Extended x, int) { return c[A] * Tanh(Argument(c, x)); };
constexpr auto kCoth = [](const auto* c, Extended x, int) { return Over(c[A], Tanh(Argument(c, x))); };
constexpr auto kDampedSin = [](const auto* c, Extended x, int) { return c[A] * Exp(c[D] * x) * Sin(Argument(c, x)); };
constexpr auto kPowerSin = [](const auto* c, Extended x, int) { return c[A] * PowerOfX(x, c[D]) * Sin(Argument(c, x)); };
constexpr auto kGauss = [](const auto* c, Extended x, int) {
  using T = std::remove_cvref_t<decltype(c[A])>;
  const T z = Over(T(x) - c[A], c[B]);
  const Extended sqrtTwoPi = std::sqrt(2.0L * std::numbers::pi_v<Extended>);
  return Over(Exp(z * z * -0.5L), c[B] * sqrtTwoPi);
};
constexpr auto kPadd = [](const auto* c, Extended x, int) {
  using T = std::remove_cvref_t<decltype(c[A])>;
  if (x <= 0.001L) return T(0);
  return Over(c[A], c[B] * Exp(c[C] / x) + 1.0L);
};

template <auto F>
constexpr CurveRow Row(const char* text) {
  return {text, [](const Extended* c, Extended x, int n) -> Extended { return F(c, x, n); },
          [](const Dual* c, Extended x, int n) -> Dual { return F(c, x, n); }};
}

constexpr std::array kRows = {
    Row<kPolynomial>("B+C*X+D*X^2+..."),
    Row<kRationalPower>("A*X^(B/C)"),
    Row<kExp>("A*exp(B*X)"),
    Row<kExpSquare>("A*exp(B*X^2)"),
    Row<kLn>("A*ln(B*X)"),
    Row<kLnSquare>("A*ln(B*X^2)"),
    Row<kSin>("A*sin(B*X+C)"),
    Row<kTan>("A*tan(B*X+C)"),
    Row<kSec>("A*sec(B*X+C)"),
    Row<kSinh>("A*sinh(B*X+C)"),
    Row<kCosh>("A*cosh(B*X+C)"),
    Row<kTanh>("A*tanh(B*X+C)"),
    Row<kCoth>("A*coth(B*X+C)"),
    Row<kDampedSin>("A*exp(D*X)*sin(B*X+C)"),
    Row<kPowerSin>("A*X^D*sin(B*X+C)"),
    Row<kGauss>("exp(-((X-A)/B)^2/2)/(B*sqrt(2*pi))"),
    Row<kPadd>("A/(1+B*exp(C/X))"),
};

}  // namespace

std::span<const CurveRow> FitCurveRows() { return kRows; }

}  // namespace veltrana::fit
