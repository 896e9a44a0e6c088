// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "functions/CurveFunctions.h"
#include "functions/FunctionTable.h"
#include "tests/functions/FunctionCases.h"

namespace veltrana {
namespace {

using test::Coef;
using test::Outcome;

constexpr Extended kPi = std::numbers::pi_v<Extended>;
constexpr Extended kE = std::numbers::e_v<Extended>;

// One call and what must come of it. Rows that expect a fault leave out expected and tolerance,
// since no value is returned.
struct CurveCase {
  const char* what;
  CurveFunction f;
  Coefficients c;
  Extended x;
  Outcome outcome;
  Extended expected = 0;
  // Only makes sense relative to expected: 1e-5 is asked of 1.65164e38 below, far finer than Real6
  // could resolve as an absolute error.
  Extended tolerance = 0;  // 0: exact
};

void Check(const CurveCase& k) {
  SCOPED_TRACE(k.what);
  // The call is wrapped in a lambda so that a fault is raised inside ExpectOutcome, not while its
  // arguments are built. x is rounded to Real6 first, so a curve sees the rounded argument and not
  // the literal in the table.
  test::ExpectOutcome([&] { return k.f(k.c, Real6(k.x)); }, k.outcome, k.expected, k.tolerance);
}

constexpr Outcome V = Outcome::Value;
constexpr Outcome Over = Outcome::Overflow;
constexpr Outcome Div0 = Outcome::ZeroDivide;

// Element 0 is the degree and the terms follow in ascending order from element 1: {2, 1, 2, 3} at
// x = 2 gives 1 + 2*2 + 3*4 = 17. Powers are range-checked even when their coefficient is 0, so
// all-zero terms at x = 1e5 still overflow on 1e40. The sum is checked too: 1e38 * 2 is already
// past Real6's limit of about 1.7e38.
TEST(PolynomialCurve, DegreeFromRoundedA) {
  const CurveCase cases[] = {
      {"defaults: 1 + 0x", PolynomialCurve, Coef({1, 1}), 7.5, V, 1},
      {"degree 2 at 2", PolynomialCurve, Coef({2, 1, 2, 3}), 2, V, 17},
      {"2.5 rounds to 2", PolynomialCurve, Coef({2.5, 1, 2, 3}), 2, V, 17},
      {"3.5 rounds to 4, zero terms", PolynomialCurve, Coef({3.5, 1, 2, 3}), 2, V, 17},
      {"degree 0 is B", PolynomialCurve, Coef({0, 4, 2, 3}), 123, V, 4},
      {"0.5 rounds to 0", PolynomialCurve, Coef({0.5, 4, 2, 3}), 123, V, 4},
      {"degree 8 reads element 9", PolynomialCurve, Coef({8, 0, 0, 0, 0, 0, 0, 0, 0, 1}), 2, V, 256},
      // Beyond the array: degrees above 8 use all nine terms, negative degrees only B.
      {"degree 9 taken as 8", PolynomialCurve, Coef({9, 0, 0, 0, 0, 0, 0, 0, 0, 1}), 2, V, 256},
      {"huge degree taken as 8", PolynomialCurve, Coef({1e30, 0, 0, 0, 0, 0, 0, 0, 0, 1}), 2, V, 256},
      {"negative degree is B", PolynomialCurve, Coef({-3, 5, 1, 1}), 2, V, 5},
      {"huge negative degree is B", PolynomialCurve, Coef({-1e30, 5, 1, 1}), 2, V, 5},
      {"power overflows", PolynomialCurve, Coef({8, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 1e5, Over},
      {"partial sum overflows", PolynomialCurve, Coef({1, 0, 1e38}), 2, Over},
  };
  for (const auto& k : cases) Check(k);
}

// The value is A * x^(B/C), with B and C first rounded to integers, ties to even (1.5 and 2.5 both
// become 2). The power is taken before the root, so an intermediate can leave the range although
// the result would fit: 100^(20/10) overflows on 1e40, and 0.01^(20/10) gives 0 because 1e-40
// vanishes. An even root of a negative power gives 0 instead of a fault. Saturating at 127 also
// keeps the root odd, so a negative x still has a real one.
TEST(RationalPowerCurve, RootsPowersAndGuards) {
  const CurveCase cases[] = {
      {"cube root of -8", RationalPowerCurve, Coef({1, 1, 3}), -8, V, -2},
      {"square root of -8", RationalPowerCurve, Coef({1, 1, 2}), -8, V, 0},
      {"4^(-1/2)", RationalPowerCurve, Coef({1, 1, -2}), 4, V, 0.5},
      {"(-2)^2", RationalPowerCurve, Coef({1, 2, 1}), -2, V, 4},
      {"B 1.5 rounds to 2", RationalPowerCurve, Coef({1, 1.5, 1}), 2, V, 4},
      {"B 2.5 rounds to 2", RationalPowerCurve, Coef({1, 2.5, 1}), 2, V, 4},
      {"x = 0", RationalPowerCurve, Coef({1, 1, 1}), 0, V, 0},
      {"C = 0", RationalPowerCurve, Coef({1, 1, 0}), 2, V, 0},
      {"C 0.5 rounds to 0", RationalPowerCurve, Coef({1, 1, 0.5}), 2, V, 0},
      {"A = 0", RationalPowerCurve, Coef({0, 1, 1}), 2, V, 0},
      {"n = 0 gives A", RationalPowerCurve, Coef({2, 0, 5}), 3, V, 2},
      {"(-8)^(2/3)", RationalPowerCurve, Coef({1, 2, 3}), -8, V, 4, 1e-12},
      {"(-8)^(-1/3)", RationalPowerCurve, Coef({1, -1, 3}), -8, V, -0.5, 1e-11},
      {"both negative is positive", RationalPowerCurve, Coef({1, -1, -2}), 4, V, 2},
      {"x^|n| beyond Real6", RationalPowerCurve, Coef({1, 20, 10}), 100, Over},
      {"x^|n| below Real6", RationalPowerCurve, Coef({1, 20, 10}), 0.01, V, 0},
      {"reciprocal beyond Real6", RationalPowerCurve, Coef({1, -1, 1}), 5e-39, Over},
      // Exponents saturate at +-127 rather than wrapping around 8 bits.
      {"B 300 acts as 127", RationalPowerCurve, Coef({1, 300, 1}), 1.5, V, std::pow(1.5L, 127), 1e-9},
      {"huge C acts as the odd root 127", RationalPowerCurve, Coef({1, 1, 1e30}), -2, V, -std::pow(2.0L, 1.0L / 127), 1e-11},
      {"huge negative C acts as -127", RationalPowerCurve, Coef({1, 1, -1e30}), -2, V, -std::pow(2.0L, -1.0L / 127), 1e-11},
  };
  for (const auto& k : cases) Check(k);
}

TEST(ExponentialCurves, CutOffAndOverflow) {
  const CurveCase cases[] = {
      {"e^-10 is evaluated", ExpCurve, Coef({1, 1}), -10, V, 4.5399929762484854e-5, 1e-11},
      {"below the cut-off", ExpCurve, Coef({1, 1}), -10.5, V, 0},
      {"e^88", ExpCurve, Coef({1, 1}), 88, V, 1.65164e38, 1e-5},
      {"e^89", ExpCurve, Coef({1, 1}), 89, Over},
      {"e^89 scaled down fits", ExpCurve, Coef({1e-10, 1}), 89, V, 4.4896128191743e28, 1e-11},
      {"beyond the extended range", ExpCurve, Coef({0, 1}), 20000, Over},
      {"A scales", ExpCurve, Coef({3, 0}), 5, V, 3},
      {"B x^2 below the cut-off", ExpSquareCurve, Coef({1, -1}), 3.3, V, 0},
      {"B x^2 = -9", ExpSquareCurve, Coef({2, -1}), 3, V, 2 * std::exp(-9.0L), 1e-11},
      {"B x^2 = -10 is evaluated", ExpSquareCurve, Coef({1, -10}), 1, V, 4.5399929762484854e-5, 1e-11},
      {"B x^2 too large", ExpSquareCurve, Coef({1, 1}), 10, Over},
      {"damped: D x below the cut-off", DampedSinCurve, Coef({1, 1, 1, -1}), 10.5, V, 0},
      {"damped: e^-x sin x", DampedSinCurve, Coef({1, 1, 0, -1}), 1, V, std::exp(-1.0L) * std::sin(1.0L), 1e-11},
      {"damped: overflow", DampedSinCurve, Coef({1, 0, kPi / 2, 1}), 89, Over},
  };
  for (const auto& k : cases) Check(k);
}

// An argument of 0 or less gives 0 instead of a fault. The test is on the whole argument, B x or B
// x^2, not on x: B = -1 makes negative x valid for LnCurve, and LnSquareCurve accepts x = -e
// because ln(e^2) = 2.
TEST(LogarithmCurves, GuardsNonPositiveArguments) {
  const CurveCase cases[] = {
      {"ln 0", LnCurve, Coef({1, 1}), 0, V, 0},
      {"ln -1", LnCurve, Coef({1, 1}), -1, V, 0},
      {"ln e", LnCurve, Coef({1, 1}), kE, V, 1, 1e-11},
      {"B negative flips the side", LnCurve, Coef({2, -1}), -kE, V, 2, 1e-11},
      {"B = 0", LnCurve, Coef({1, 0}), 5, V, 0},
      {"ln x^2 at 0", LnSquareCurve, Coef({1, 1}), 0, V, 0},
      {"ln x^2 at -e", LnSquareCurve, Coef({1, 1}), -kE, V, 2, 1e-11},
      {"ln of negative B x^2", LnSquareCurve, Coef({1, -1}), 3, V, 0},
  };
  for (const auto& k : cases) Check(k);
}

TEST(TrigonometricCurves, FiniteNearPoles) {
  // Rounding pi/2 to Real6 misses the true pole by about 7.4e-13, so tan and sec come out near the
  // reciprocal, 1.3434e12, and not as a fault. The expected value has five digits, hence the
  // looser tolerance.
  const Extended halfPi = Real6(kPi / 2);
  const CurveCase cases[] = {
      {"sin", SinCurve, Coef({2, 1, 0}), kPi / 6, V, 1, 1e-11},
      {"sin with phase", SinCurve, Coef({1, 2, kPi / 2}), 0, V, 1, 1e-11},
      {"tan", TanCurve, Coef({1, 1, 0}), kPi / 4, V, 1, 1e-11},
      {"tan at the pole", TanCurve, Coef({1, 1, 0}), halfPi, V, 1.3434e12, 1e-4},
      {"sec at 0", SecCurve, Coef({3, 1, 0}), 0, V, 3},
      {"sec at the pole", SecCurve, Coef({1, 1, 0}), halfPi, V, 1.3434e12, 1e-4},
  };
  for (const auto& k : cases) Check(k);
}

// With u = B x + C, e^u and e^-u are cut off separately below an exponent of -10. Each must also
// fit Real6 before anything is scaled or divided, so sinh 89 faults even with A = 0, unlike
// ExpCurve, and tanh 89 faults although its ratio would be 1. At u = 50 only one exponential is
// left, which makes tanh and coth exactly 1. coth returns 0 where its denominator vanishes,
// including u = 1e-13.
TEST(HyperbolicCurves, CutOffTermsAndOverflow) {
  // At u = 10.5 the dropped term is e^-21, about 7.6e-10 of the kept one. That is well above the
  // 1e-11 tolerance, so these rows do notice if the cut-off moves.
  const Extended e10 = std::exp(10.0L), e105 = std::exp(10.5L);
  const CurveCase cases[] = {
      {"sinh 10", SinhCurve, Coef({1, 1, 0}), 10, V, (e10 - 1 / e10) / 2, 1e-11},
      {"sinh 10.5: e^-u cut off", SinhCurve, Coef({1, 1, 0}), 10.5, V, e105 / 2, 1e-11},
      {"sinh -10.5: e^u cut off", SinhCurve, Coef({1, 1, 0}), -10.5, V, -e105 / 2, 1e-11},
      {"sinh 89", SinhCurve, Coef({1, 1, 0}), 89, Over},
      {"sinh 89 with A = 0 still overflows", SinhCurve, Coef({0, 1, 0}), 89, Over},
      {"cosh 0", CoshCurve, Coef({1, 1, 0}), 0, V, 1},
      {"cosh -10.5", CoshCurve, Coef({2, 1, 0}), -10.5, V, e105, 1e-11},
      {"cosh -89", CoshCurve, Coef({1, 1, 0}), -89, Over},
      {"tanh 50", TanhCurve, Coef({1, 1, 0}), 50, V, 1},
      {"tanh -50", TanhCurve, Coef({1, 1, 0}), -50, V, -1},
      {"tanh 89", TanhCurve, Coef({1, 1, 0}), 89, Over},
      {"tanh 1", TanhCurve, Coef({1, 1, 0}), 1, V, std::tanh(1.0L), 1e-11},
      {"coth 0", CothCurve, Coef({1, 1, 0}), 0, V, 0},
      {"coth at -C", CothCurve, Coef({1, 1, -2}), 2, V, 0},
      {"coth of a tiny argument", CothCurve, Coef({1, 1, 0}), 1e-13, V, 0},
      {"coth 1", CothCurve, Coef({1, 1, 0}), 1, V, 1.3130352854993313, 1e-11},
      {"coth 50", CothCurve, Coef({1, 1, 0}), 50, V, 1},
      {"coth 89", CothCurve, Coef({1, 1, 0}), 89, Over},
  };
  for (const auto& k : cases) Check(k);
}

// B = 0 with C = pi/2 holds the sine at 1, so most rows show the power of x alone. x = 0 gives 0
// even for D = 0, whereas 1e-9 gives 1. A negative D takes the reciprocal of the positive power:
// 0.001^20 = 1e-60 vanishes in Real6, so the result is a zero divide and not an overflow.
TEST(PowerSinCurve, PowersAndGuards) {
  const CurveCase cases[] = {
      {"x = 0", PowerSinCurve, Coef({1, 0, kPi / 2, 0}), 0, V, 0},
      {"x tiny, d = 0", PowerSinCurve, Coef({1, 0, kPi / 2, 0}), 1e-9, V, 1},
      {"A = 0", PowerSinCurve, Coef({0, 0, kPi / 2, 1}), 2, V, 0},
      {"d = -2", PowerSinCurve, Coef({1, 0, kPi / 2, -2}), 2, V, 0.25},
      {"d = 3, sin x", PowerSinCurve, Coef({1, 1, 0, 3}), 2, V, 8 * std::sin(2.0L), 1e-11},
      {"reciprocal of a vanished power", PowerSinCurve, Coef({1, 0, kPi / 2, -20}), 0.001, Div0},
      {"power beyond Real6", PowerSinCurve, Coef({1, 0, kPi / 2, 40}), 10, Over},
      {"huge negative D acts as the odd -127", PowerSinCurve, Coef({1, 0, kPi / 2, -1e30}), -1, V, -1, 1e-11},
      {"huge D acts as 127", PowerSinCurve, Coef({1, 0, kPi / 2, 1e30}), 1.5, V, std::pow(1.5L, 127), 1e-9},
  };
  for (const auto& k : cases) Check(k);
}

TEST(GaussCurve, DensityAndCutOff) {
  const CurveCase cases[] = {
      {"peak", GaussCurve, Coef({0, 1}), 0, V, 0.3989422804014327, 1e-11},
      {"x = 4.47", GaussCurve, Coef({0, 1}), 4.47, V, 1.8286e-5, 1e-4},
      {"x = 4.5 beyond the cut-off", GaussCurve, Coef({0, 1}), 4.5, V, 0},
      {"negative B negates", GaussCurve, Coef({0, -1}), 0, V, -0.3989422804014327, 1e-11},
      {"B = 0", GaussCurve, Coef({0, 0}), 0, V, 0},
      {"mean and width", GaussCurve, Coef({1, 2}), 3, V, 0.3989422804014327 / 2 * std::exp(-0.5L), 1e-11},
  };
  for (const auto& k : cases) Check(k);
}

// At x = 1 the value is A / (1 + B e^C), for example 2 / (1 + e) for {2, 1, 1}. x = 0.001 and the
// negative x return 0 ahead of the division. Just above, at 0.0011, the guard no longer applies,
// so B = -1 with C = 0 makes the denominator 1 - 1 and faults. With C = -20 the exponential is cut
// to 0, leaving exactly A.
TEST(PaddCurve, GuardsAndFaults) {
  const CurveCase cases[] = {
      {"x = 1", PaddCurve, Coef({1, 1, 0}), 1, V, 0.5},
      {"x = 0.001", PaddCurve, Coef({1, 1, 0}), 0.001, V, 0},
      {"x = -5", PaddCurve, Coef({1, 1, 0}), -5, V, 0},
      {"exponential cut off", PaddCurve, Coef({1, 1, -20}), 1, V, 1},
      {"B e^t beyond Real6", PaddCurve, Coef({1, 1, 100}), 1, Over},
      {"denominator 0", PaddCurve, Coef({1, -1, 0}), 3, Div0},
      {"denominator 0 just above the guard", PaddCurve, Coef({1, -1, 0}), 0.0011, Div0},
      {"e^(C/x)", PaddCurve, Coef({2, 1, 1}), 1, V, 2 / (1 + kE), 1e-11},
  };
  for (const auto& k : cases) Check(k);
}

}  // namespace
}  // namespace veltrana
