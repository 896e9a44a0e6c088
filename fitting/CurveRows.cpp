// SPDX-License-Identifier: GPL-2.0-or-later
#include "fitting/CurveRows.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "fitting/ModelMath.h"
#include "functions/Evaluation.h"

namespace veltrana::fit {

namespace {

// Each catalogue curve is written once as a generic lambda over an array of coefficients, and Row
// compiles it twice: for plain extended numbers and for Dual, which carries the derivatives along.
// The table kRows holds the results by list position, together with the coefficients that serve as
// whole numbers. FitCurveVaried uses that table to remove those from the ones a fit may change.
// The enumerators are indices into the coefficient array, so the formulas read like their text.
enum Letter { A = 0, B = 1, C = 2, D = 3 };
// Bit k stands for the coefficient at index k, so kC is 1 << C = 4.
constexpr CoefficientMask kA = 1, kB = 2, kC = 4, kD = 8;

// x^d for a whole d, x < 0 included; 0 at x = 0 as the curve is.
inline Extended WholePowerOfX(Extended x, int d) {
  // This covers d = 0 and negative d too, so neither 0^0 nor a division by zero arises.
  if (x == 0) return 0;
  return SignedPower(x, static_cast<Extended>(d), x < 0 && d % 2 != 0 ? -1 : 1);
}

// x^(n/m) as the curve takes it, (x^|n|)^(1/|m|) and its reciprocal where n/m < 0: real below 0
// where the root is odd, 0 there where it is even, and 0 at x = 0 or m = 0.
inline Extended RationalPowerOfX(Extended x, int n, int m) {
  if (x == 0 || m == 0) return 0;
  const bool negative = x < 0 && n % 2 != 0;
  // The fraction is not reduced: x = -8 with 1/3 gives -2, but with 2/6 it gives 2, because the
  // square is taken first. With 1/2 a negative x ends here.
  if (negative && m % 2 == 0) return 0;
  const Extended e = static_cast<Extended>(n < 0 ? -n : n) / static_cast<Extended>(m < 0 ? -m : m);
  return SignedPower(x, (n < 0) != (m < 0) ? -e : e, negative ? -1 : 1);
}

// A whole-number exponent read from a coefficient, rounded and saturated as the curve rounds it;
// it is never varied, so a Dual's derivatives are not looked at.
template <class T>
int Exponent(const T& c) {
  return eval::SignedExponent(ValueOf(c));
}

template <class T>
T Argument(const T* c, Extended x) {
  // T(x) is a constant with zero derivatives, so for a Dual the derivative by B is x and by C is
  // 1.
  return c[B] * T(x) + c[C];
}

// Horner's scheme from the highest coefficient down; c[A] is not read, as the degree comes
// separately. For degree 2 it forms (D*x + C)*x + B, and for degree 0 the loop is skipped and B
// remains. degree + 1 must be a valid index of c.
constexpr auto kPolynomial = [](const auto* c, Extended x, int degree) {
  auto sum = c[degree + 1];
  for (int k = degree; k >= 1; --k) sum = sum * decltype(sum)(x) + c[k];
  return sum;
};
constexpr auto kRationalPower = [](const auto* c, Extended x, int) {
  // The power is a plain number, so only A receives a derivative.
  return c[A] * RationalPowerOfX(x, Exponent(c[B]), Exponent(c[C]));
};
constexpr auto kExp = [](const auto* c, Extended x, int) { return c[A] * Exp(c[B] * x); };
constexpr auto kExpSquare = [](const auto* c, Extended x, int) { return c[A] * Exp(c[B] * (x * x)); };
constexpr auto kLn = [](const auto* c, Extended x, int) { return c[A] * Ln(c[B] * x); };
constexpr auto kLnSquare = [](const auto* c, Extended x, int) { return c[A] * Ln(c[B] * (x * x)); };
constexpr auto kSin = [](const auto* c, Extended x, int) { return c[A] * Sin(Argument(c, x)); };
constexpr auto kTan = [](const auto* c, Extended x, int) {
  const auto u = Argument(c, x);
  // A pole of the tangent appears as a zero divisor, which Over receives together with A in the
  // numerator.
  return Over(c[A] * Sin(u), Cos(u));
};
constexpr auto kSec = [](const auto* c, Extended x, int) { return Over(c[A], Cos(Argument(c, x))); };
constexpr auto kSinh = [](const auto* c, Extended x, int) { return c[A] * Sinh(Argument(c, x)); };
constexpr auto kCosh = [](const auto* c, Extended x, int) { return c[A] * Cosh(Argument(c, x)); };
constexpr auto kTanh = [](const auto* c, Extended x, int) { return c[A] * Tanh(Argument(c, x)); };
constexpr auto kCoth = [](const auto* c, Extended x, int) { return Over(c[A], Tanh(Argument(c, x))); };
constexpr auto kDampedSin = [](const auto* c, Extended x, int) { return c[A] * Exp(c[D] * x) * Sin(Argument(c, x)); };
constexpr auto kPowerSin = [](const auto* c, Extended x, int) {
  return c[A] * WholePowerOfX(x, Exponent(c[D])) * Sin(Argument(c, x));
};
constexpr auto kGauss = [](const auto* c, Extended x, int) {
  using T = std::remove_cvref_t<decltype(c[A])>;
  // Here A is the centre and B the width, not a factor and a rate; B divides again below to
  // normalise the area.
  const T z = Over(T(x) - c[A], c[B]);
  const Extended sqrtTwoPi = std::sqrt(2.0L * std::numbers::pi_v<Extended>);
  return Over(Exp(z * z * -0.5L), c[B] * sqrtTwoPi);
};
constexpr auto kPadd = [](const auto* c, Extended x, int) {
  using T = std::remove_cvref_t<decltype(c[A])>;
  // Returned before C / x is formed. The constant has zero derivatives, so such a point does not
  // pull on any coefficient.
  if (x <= 0.001L) return T(0);
  return Over(c[A], c[B] * Exp(c[C] / x) + 1.0L);
};

// F captures nothing, so both wrappers convert to the plain function pointers of CurveRow, and
// value and derivatives cannot drift apart.
template <auto F>
constexpr CurveRow Row(const char* text, CoefficientMask whole = 0) {
  return {text, whole, [](const Extended* c, Extended x, int n) -> Extended { return F(c, x, n); },
          [](const Dual* c, Extended x, int n) -> Dual { return F(c, x, n); }};
}

// The position is the curve's index, so the order must match the curve list. A coefficient that a
// formula passes to Exponent must also be in its row's mask, or a fit would vary it with zero
// derivatives.
constexpr std::array kRows = {
    Row<kPolynomial>("B+C*X+D*X^2+...", kA),
    Row<kRationalPower>("A*X^(B/C)", kB | kC),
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
    Row<kPowerSin>("A*X^D*sin(B*X+C)", kD),
    Row<kGauss>("exp(-((X-A)/B)^2/2)/(B*sqrt(2*pi))"),
    Row<kPadd>("A/(1+B*exp(C/X))"),
};

}  // namespace

std::span<const CurveRow> FitCurveRows() { return kRows; }

CoefficientMask FitCurveVaried(std::uint8_t curveIndex, const Coefficients& c) {
  // A position past the table has no row to read and yields an empty mask.
  if (curveIndex >= kRows.size()) return 0;
  // If A, B and C are used in row 1, this is 7 & ~6 = 1, leaving A alone.
  return static_cast<CoefficientMask>(CurveCoefficientsUsed(curveIndex, c) & ~kRows[curveIndex].Whole);
}

}  // namespace veltrana::fit
