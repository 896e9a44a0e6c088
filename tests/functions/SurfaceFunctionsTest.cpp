// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "functions/FunctionTable.h"
#include "functions/SurfaceFunctions.h"
#include "tests/functions/FunctionCases.h"

namespace veltrana {
namespace {

using test::Coef;
using test::Outcome;

// Runs the surface functions directly at points where the result can be worked out by hand, and at
// the edges where they change behaviour: the exponential cut-off, the smallest divisor, the guards
// near 0 and the range of Real6. Each test holds a table of SurfaceCase rows and passes them to
// Check, which hands the call to ExpectOutcome to compare a value or expect an error. Coefficients
// are listed from A on and those left out are 0, which decides several of the expected values.
constexpr Extended kPi = std::numbers::pi_v<Extended>;
constexpr Extended kE = std::numbers::e_v<Extended>;
constexpr Outcome V = Outcome::Value;
constexpr Outcome Over = Outcome::Overflow;
constexpr Outcome Div0 = Outcome::ZeroDivide;

// A row that expects an error ends after its outcome; the defaults fill in the value and
// tolerance, which are not looked at in that case.
struct SurfaceCase {
  const char* what;
  SurfaceFunction f;
  Coefficients c;
  Extended x, y;
  Outcome outcome;
  Extended expected = 0;
  Extended tolerance = 0;  // 0: exact
};

void Check(const SurfaceCase& k) {
  // Adds the row's name to a failure, which would otherwise point only at the shared helper.
  SCOPED_TRACE(k.what);
  test::ExpectOutcome([&] { return k.f(k.c, Real6(k.x), Real6(k.y)); }, k.outcome, k.expected, k.tolerance);
}

const Coefficients kDefaults = Coef({1, 1, 1});

// The defaults leave D at 0, so the second cosine of the sum is 1 whatever Y is: at X = 0 the
// result is 1+1 = 2, and at pi it is -1+1 = 0. With both terms in use, 2*cos(0) + 3*cos(2*pi/2)
// gives 2-3 = -1. The row at pi cannot ask for exactly 0, as pi itself is rounded.
TEST(TrigonometricSurfaces, DefaultCoefficients) {
  const SurfaceCase cases[] = {
      {"plane", PlaneSurface, kDefaults, 2, 3, V, 6},
      {"plane, all letters", PlaneSurface, Coef({1, 2, -3}), 4, 5, V, -6},
      {"cos sum at 0", CosSumSurface, kDefaults, 0, 17, V, 2},
      {"cos sum at pi", CosSumSurface, kDefaults, kPi, -4, V, 0, 1e-11},
      {"cos sum, both terms", CosSumSurface, Coef({2, 1, 3, 2}), 0, kPi / 2, V, -1, 1e-11},
      {"cos wave", CosWaveSurface, kDefaults, 1, 2, V, -0.9899924966004454, 1e-11},
      {"cos wave with phase", CosWaveSurface, Coef({2, 1, 1, kPi}), 0, 0, V, -2, 1e-11},
  };
  for (const auto& k : cases) Check(k);
}

// An exponent below -10 makes its term exactly 0, while -10 itself is still calculated: e^-10 + 1
// is 1.0000454. For the plane form the limit applies to the whole exponent, so -5-5 passes and
// -5-5.5 does not. At the upper end e^88, about 1.65e38, fits in Real6, and e^90 does not.
TEST(ExponentialSurfaces, CutOffAndOverflow) {
  const SurfaceCase cases[] = {
      {"e^X + 1", ExpSumSurface, kDefaults, 1, 5, V, kE + 1, 1e-11},
      {"first term cut off", ExpSumSurface, kDefaults, -11, 5, V, 1},
      {"first term at the cut-off", ExpSumSurface, kDefaults, -10, 5, V, 1.0000453999297625, 1e-12},
      {"second term cut off", ExpSumSurface, Coef({1, 0, 1, 1}), 0, -10.5, V, 1},
      {"first term overflows", ExpSumSurface, Coef({1, 89, 1}), 1, 0, Over},
      {"second term overflows", ExpSumSurface, Coef({1, 0, 1, 89}), 0, 1, Over},
      {"e^(X+Y) at the cut-off", ExpPlaneSurface, kDefaults, -5, -5, V, 4.5399929762484854e-5, 1e-11},
      {"e^(X+Y) below the cut-off", ExpPlaneSurface, kDefaults, -5, -5.5, V, 0},
      {"e^88", ExpPlaneSurface, kDefaults, 40, 48, V, 1.6516362549940018e38, 1e-10},
      {"e^90", ExpPlaneSurface, kDefaults, 40, 50, Over},
      {"D shifts the exponent", ExpPlaneSurface, Coef({2, 0, 0, 1}), 0, 0, V, 2 * kE, 1e-11},
  };
  for (const auto& k : cases) Check(k);
}

// The bound applies to the magnitude and leaves 0.001 itself alone. At (2, 3), A = 0.0009 counts
// as 1 and gives 4+9 = 13, whereas A = 0.001 is used and gives 2000^2+9 = 4000009. A = -0.5 is
// also kept: (-4)^2+9 = 25.
TEST(QuadricSurfaces, SmallCoefficientsStandForOne) {
  // A grid cell typed as 0.001 holds the single-precision value, just above the bound.
  const Extended typed = Real6(static_cast<Extended>(0.001f));
  const SurfaceCase cases[] = {
      {"paraboloid", ParaboloidSurface, kDefaults, 2, 3, V, 13},
      {"A = 0", ParaboloidSurface, Coef({0, 1}), 2, 3, V, 13},
      {"A = 0.0005", ParaboloidSurface, Coef({0.0005, 1}), 2, 3, V, 13},
      {"A = 0.0009", ParaboloidSurface, Coef({0.0009, 1}), 2, 3, V, 13},
      {"A = -0.0009", ParaboloidSurface, Coef({-0.0009, 1}), 2, 3, V, 13},
      {"A equal to the bound", ParaboloidSurface, Coef({0.001, 1}), 2, 3, V, 4000009, 1e-11},
      {"A typed as 0.001", ParaboloidSurface, Coef({typed, 1}), 2, 3, V, 4 / (typed * typed) + 9, 1e-11},
      {"A = -0.5", ParaboloidSurface, Coef({-0.5, 1}), 2, 3, V, 25},
      {"B = 0", ParaboloidSurface, Coef({1, 0}), 2, 3, V, 13},
      {"saddle", SaddleSurface, kDefaults, 2, 3, V, -5},
      {"saddle, B = 0", SaddleSurface, Coef({1, 0}), 2, 3, V, -5},
      {"saddle, B = 0.5", SaddleSurface, Coef({1, 0.5}), 2, 3, V, -32},
      {"beyond Real6", ParaboloidSurface, Coef({0.001, 1}), 1e36, 0, Over},
  };
  for (const auto& k : cases) Check(k);
}

// At X = 1 and Y = 2 the rows agree with 2/(1+B*e^t), where C scales t. C = -20 cuts the
// exponential off and leaves 2/1, while B = -1 with C = 0 makes the denominator 1-1 = 0. The
// guards include 0.001 itself, and the last row shows that they are tested before the division,
// giving 0 where a zero divide would follow.
TEST(PaddSurface, GuardsAndFaults) {
  const Extended value = 2 / (1 + kE);
  const SurfaceCase cases[] = {
      {"X = 1, Y = 2", PaddSurface, kDefaults, 1, 2, V, value, 1e-11},
      {"A takes no part", PaddSurface, Coef({-7, 1, 1}), 1, 2, V, value, 1e-11},
      {"X = 0", PaddSurface, kDefaults, 0, 2, V, 0},
      {"X = 0.001", PaddSurface, kDefaults, 0.001, 2, V, 0},
      {"Y = 0", PaddSurface, kDefaults, 1, 0, V, 0},
      {"Y = 0.001", PaddSurface, kDefaults, 1, 0.001, V, 0},
      {"exponential cut off", PaddSurface, Coef({1, 1, -20}), 1, 2, V, 2},
      {"B e^t beyond Real6", PaddSurface, Coef({1, 1, 100}), 1, 2, Over},
      {"denominator 0", PaddSurface, Coef({1, -1, 0}), 1, 2, Div0},
      {"guard comes before the fault", PaddSurface, Coef({1, -1, 0}), 1, 0.001, V, 0},
  };
  for (const auto& k : cases) Check(k);
}

}  // namespace
}  // namespace veltrana
