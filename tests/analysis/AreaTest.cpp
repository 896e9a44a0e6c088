// SPDX-License-Identifier: GPL-2.0-or-later
// Areas under every catalogue curve against references integrated at 30 digits, within the
// tolerance asked; the faults of the functions passing through; a tolerance that cannot be met.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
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
  // No estimate can reach 0: the bisections run out and the best estimate stands.
  const AreaResult r = IntegrateCurve(sine, test::Unit(), Real6(0.0L), Real6(3.0L), Real6(0.0L));
  EXPECT_FALSE(r.ToleranceMet);
  EXPECT_EQ(r.Subdivisions, kSubdivisionLimit);
  EXPECT_GT(r.ErrorEstimate, 0);
  EXPECT_NEAR(static_cast<double>(r.Value), 1 - std::cos(3.0), 1e-10);
  // A jump far larger than the tolerance allows within the limit: told, not hidden.
  const AreaResult step =
      IntegrateCurve(CurveEvaluator(test::SignStep), Coefficients{}, Real6(-1.0L), Real6(2.0L), Real6(1e-4L), 20);
  EXPECT_FALSE(step.ToleranceMet);
  EXPECT_EQ(step.Subdivisions, 20);
  EXPECT_GT(step.ErrorEstimate, 1e-4L);
}

}  // namespace
}  // namespace veltrana
