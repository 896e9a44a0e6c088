// SPDX-License-Identifier: GPL-2.0-or-later
// Areas under every catalogue curve against references integrated at 30 digits, within the
// tolerance asked; the faults of the functions passing through; the rule's floor; a table of the
// reasons an area stops, each told truly.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <set>

#include "analysis/Quadrature.h"
#include "core/Errors.h"
#include "functions/FunctionTable.h"
#include "functions/ListFunctions.h"
#include "tests/analysis/TestCurves.h"

namespace veltrana {
namespace {

struct AreaCase {
  int CurveIndex;
  std::initializer_list<double> C;
  double A, B;
  Extended Area;
};

const AreaCase kAreaCases[] = {
#include "tests/analysis/AreaReferences.inc"
};

Coefficients CoefficientsOf(std::initializer_list<double> values) {
  Coefficients c{};
  std::size_t i = 0;
  for (double v : values) c[i++] = Real6(v);
  return c;
}

class AreaReference : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaReference, WithinEveryToleranceAsked) {
  const AreaCase& k = GetParam();
  const CurveEvaluator f(CurveFunctionAt(static_cast<std::uint8_t>(k.CurveIndex)));
  for (const Extended tolerance : {1e-2L, 1e-4L, 1e-8L}) {
    const AreaResult r = IntegrateCurve(f, CoefficientsOf(k.C), Real6(k.A), Real6(k.B), Real6(tolerance));
    EXPECT_TRUE(r.ToleranceMet) << "tolerance " << static_cast<double>(tolerance);
    EXPECT_LE(r.ErrorEstimate, Real6(tolerance));
    EXPECT_LE(std::fabs(r.Value - k.Area), Real6(tolerance))
        << "tolerance " << static_cast<double>(tolerance) << " area " << static_cast<double>(r.Value);
    EXPECT_LE(r.Subdivisions, kSubdivisionLimit);
  }
}

TEST(AreaReferences, CoverEveryCatalogueCurve) {
  std::set<int> curves;
  for (const AreaCase& k : kAreaCases) curves.insert(k.CurveIndex);
  EXPECT_EQ(curves.size(), static_cast<std::size_t>(kCurveCount));
}

std::string CaseName(const ::testing::TestParamInfo<AreaCase>& info) {
  return "curve" + std::to_string(info.param.CurveIndex) + "_row" + std::to_string(info.index);
}
INSTANTIATE_TEST_SUITE_P(Catalogue, AreaReference, ::testing::ValuesIn(kAreaCases), CaseName);

TEST(Area, TypedFormulaAsTheCatalogue) {
  const CurveEvaluator formula(CompileFormula("sin(X)^2", FormulaVariables::X));
  const AreaResult r = IntegrateCurve(formula, Coefficients{}, Real6(0.0L), Real6(3.0L), Real6(1e-8L));
  EXPECT_TRUE(r.ToleranceMet);
  EXPECT_NEAR(static_cast<double>(r.Value), 1.5 - std::sin(6.0) / 4, 1e-8);
}

TEST(Area, ReversedIntervalIsTheNegative) {
  const CurveEvaluator sine(CurveFunctionAt(6));
  const Coefficients c = test::Unit();
  const AreaResult forward = IntegrateCurve(sine, c, Real6(0.5L), Real6(2.5L), Real6(1e-6L));
  const AreaResult backward = IntegrateCurve(sine, c, Real6(2.5L), Real6(0.5L), Real6(1e-6L));
  EXPECT_NEAR(static_cast<double>(forward.Value), -static_cast<double>(backward.Value), 1e-12);
  EXPECT_NEAR(static_cast<double>(forward.Value), std::cos(0.5) - std::cos(2.5), 1e-6);
}

TEST(Area, EmptyIntervalCallsNothing) {
  test::Recorder::Reset(CurveFunctionAt(6));
  const AreaResult r = IntegrateCurve(CurveEvaluator(test::Recorder::Call), test::Unit(), Real6(1.5L), Real6(1.5L),
                                      Real6(1e-4L));
  EXPECT_EQ(r.Value, 0);
  EXPECT_TRUE(r.ToleranceMet);
  EXPECT_TRUE(test::Recorder::Calls.empty());
}

TEST(Area, GuardedDomainCountsAsZero) {
  // ln(B·x) for B·x <= 0 is 0 by the catalogue's guard: no fault, the area of the rest.
  const CurveEvaluator ln(CurveFunctionAt(4));
  const Coefficients c = CoefficientsOf({1, 1});
  EXPECT_EQ(IntegrateCurve(ln, c, Real6(-2.0L), Real6(-1.0L), Real6(1e-4L)).Value, 0);
  const AreaResult across = IntegrateCurve(ln, c, Real6(-2.0L), Real6(1.0L), Real6(1e-6L));
  EXPECT_TRUE(across.ToleranceMet);
  EXPECT_NEAR(static_cast<double>(across.Value), -1.0, 1e-6);  // the integral of ln x over (0, 1]
}

struct FaultCase {
  const char* Name;
  int CurveIndex;
  std::initializer_list<double> C;
  double A, B;
  const char* Message;
};
const FaultCase kFaultCases[] = {
    {"ExpBeyondTheRange", 2, {1, 1}, 80, 90, "Floating point overflow"},
    {"PaddDenominatorZero", 16, {1, -1, 0}, 1, 2, "Floating point division by zero"},
    {"PowerSinUnderflowDivided", 14, {1, 1, 0, -20}, 0.0009765625, 1, "Floating point division by zero"},
};

class AreaFault : public ::testing::TestWithParam<FaultCase> {};
TEST_P(AreaFault, RaisedAsTheCatalogueRaisesIt) {
  const FaultCase& k = GetParam();
  const CurveEvaluator f(CurveFunctionAt(static_cast<std::uint8_t>(k.CurveIndex)));
  try {
    IntegrateCurve(f, CoefficientsOf(k.C), Real6(k.A), Real6(k.B), Real6(1e-4L));
    FAIL() << "no error";
  } catch (const MathError& e) {
    EXPECT_STREQ(e.what(), k.Message);
  }
}
INSTANTIATE_TEST_SUITE_P(Faults, AreaFault, ::testing::ValuesIn(kFaultCases),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST(Area, ToleranceNotMetGivesTheBestEstimate) {
  const CurveEvaluator sine(CurveFunctionAt(6));
  // No estimate can reach 0: that is known from the first rule on, and the best estimate stands.
  const AreaResult r = IntegrateCurve(sine, test::Unit(), Real6(0.0L), Real6(3.0L), Real6(0.0L));
  EXPECT_FALSE(r.ToleranceMet);
  EXPECT_EQ(r.Stop, AreaStop::Precision);
  EXPECT_EQ(r.Subdivisions, 0);
  EXPECT_GT(r.ErrorEstimate, 0);
  EXPECT_NEAR(static_cast<double>(r.Value), 1 - std::cos(3.0), 1e-10);
  // A jump far larger than the tolerance allows within the limit: told, not hidden. Its values of
  // 1e38 hold no more than 26 digits before the point, so the shortfall is the precision's.
  const AreaResult step =
      IntegrateCurve(CurveEvaluator(test::SignStep), Coefficients{}, Real6(-1.0L), Real6(2.0L), Real6(1e-4L), 20);
  EXPECT_FALSE(step.ToleranceMet);
  EXPECT_EQ(step.Stop, AreaStop::Precision);
  EXPECT_EQ(step.Subdivisions, 20);
  EXPECT_GT(step.ErrorEstimate, 1e-4L);
  // Three hundred periods of a sine need more than 20 bisections: the limit is what stops them.
  const AreaResult fast = IntegrateCurve(sine, CoefficientsOf({1, 200}), Real6(0.0L), Real6(10.0L), Real6(1e-6L), 20);
  EXPECT_FALSE(fast.ToleranceMet);
  EXPECT_EQ(fast.Stop, AreaStop::Limit);
  EXPECT_EQ(fast.Subdivisions, 20);
  EXPECT_GT(fast.ErrorEstimate, 1e-6L);
}

// The rule's error is never below its floor: 50 units of a Real6 times the integral of |f|. For a
// constant the two rules agree exactly and the values do not spread, so the floor is all there is.
TEST(Area, RuleErrorHasItsFloor) {
  const CurveEvaluator line(CurveFunctionAt(0));
  const RuleResult r = KronrodRule(line, CoefficientsOf({0, -3}), -1, 3);
  EXPECT_EQ(r.Value, -12);
  EXPECT_EQ(r.Absolute, 12);
  EXPECT_EQ(r.Floor, 50 * 12 * 0x1p-39L);
  EXPECT_EQ(r.Error, r.Floor);
}

// Why an area stopped, and what it holds then. Reference NaN: none asserted.
struct StopCase {
  const char* Name;
  const char* Formula;
  double A, B, Tolerance;
  AreaStop Stop;
  long double Reference;
  double StopAt;        // the piece that cannot be halved
  int MostSubdivisions;  // "at once" is none
};
const long double kNone = std::numeric_limits<long double>::quiet_NaN();
const StopCase kStopCases[] = {
    // The floor of sin on [0, pi] is 50 units of 2^-39 times 2: 1e-12 is below it from the first rule.
    {"SineBelowThePrecision", "sin(X)", 0, 3.14159265358979, 1e-12, AreaStop::Precision, 2, 0, 0},
    {"ZeroToleranceBelowThePrecision", "X^2", -1, 2, 0, AreaStop::Precision, 3, 0, 0},
    {"PoleCannotBeHalved", "1/(X-0.3)", 0, 1, 1e-6, AreaStop::Indivisible, kNone, 0.3, kSubdivisionLimit},
    // atan2(sin x, cos x) jumps by 2 pi at pi and 3 pi; its integral over [0, 10] is (10 - 4 pi)^2 / 2.
    {"JumpsMet", "atan2(sin(X),cos(X))", 0, 10, 1e-8, AreaStop::Met, 3.2931290651231394122L, 0, kSubdivisionLimit},
    {"JumpsBelowThePrecision", "atan2(sin(X),cos(X))", 0, 10, 1e-9, AreaStop::Precision, 3.2931290651231394122L, 0,
     kSubdivisionLimit},
    // The first rule sees the bell only at its centre, and the halves' nodes miss it altogether.
    {"BellOnAWideInterval", "exp(-X^2)", -1000, 1000, 1e-8, AreaStop::Met, 1.772453850905516027L, 0,
     kSubdivisionLimit},
    {"BellOnAVeryWideInterval", "exp(-X^2)", -1e6, 1e6, 1e-8, AreaStop::Met, 1.772453850905516027L, 0,
     kSubdivisionLimit},
    // Here a node of the first rule meets the bell, and no node of its halves or their halves does.
    {"BellAtAFirstNodeOnly", "exp(-(X-405.845151377397)^2)", -1000, 1000, 1e-6, AreaStop::Met,
     1.772453850905516027L, 0, kSubdivisionLimit},
    // Two bells met by first nodes in one half: each is followed, not only the larger.
    {"TwoBellsAtFirstNodes", "exp(-(X-405.845151377397)^2)+0.5*exp(-(X-741.531185599394)^2)", -1000, 1000, 1e-6,
     AreaStop::Met, 2.658680776358274041L, 0, kSubdivisionLimit},
    // On a ramp the bell is small beside the values' spread: the halves' polynomials tell it.
    {"BellOnARamp", "X+exp(-(X-405.845151377397)^2)", -1000, 1000, 1e-2, AreaStop::Met, 1.772453850905516027L, 0,
     kSubdivisionLimit},
    {"BellAtACoarseTolerance", "exp(-X^2)", -1000, 1000, 1e-2, AreaStop::Met, 1.772453850905516027L, 0,
     kSubdivisionLimit},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.Name; }

class AreaStops : public ::testing::TestWithParam<StopCase> {};
TEST_P(AreaStops, ToldTruly) {
  const StopCase& k = GetParam();
  const CurveEvaluator f(CompileFormula(k.Formula, FormulaVariables::X));
  const AreaResult r = IntegrateCurve(f, Coefficients{}, Real6(k.A), Real6(k.B), Real6(k.Tolerance));
  EXPECT_EQ(r.Stop, k.Stop);
  EXPECT_EQ(r.ToleranceMet, k.Stop == AreaStop::Met);
  EXPECT_LE(r.Subdivisions, k.MostSubdivisions);
  if (!std::isnan(k.Reference)) {
    // Met: within the tolerance; short of it for the floor: within the floor it names.
    const Extended within = k.Stop == AreaStop::Met ? Extended(Real6(k.Tolerance)) : r.Floor;
    EXPECT_LE(std::fabs(r.Value - k.Reference), within) << static_cast<double>(r.Value);
    EXPECT_LE(r.ErrorEstimate, k.Stop == AreaStop::Met ? within : 1.5L * r.Floor);
  }
  if (k.Stop == AreaStop::Precision) {
    EXPECT_GE(r.Floor, 50 * 0x1p-39L * std::fabs(k.Reference) * 0.999L);
    EXPECT_GT(r.Floor, k.Tolerance);
  }
  if (k.Stop == AreaStop::Indivisible) EXPECT_NEAR(static_cast<double>(r.StopAt), k.StopAt, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(Reasons, AreaStops, ::testing::ValuesIn(kStopCases),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace veltrana
