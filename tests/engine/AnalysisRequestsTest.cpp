// SPDX-License-Identifier: GPL-2.0-or-later
// The analysis requests shared by the main window and analyze: names, kinds and methods.
#include "engine/AnalysisRequests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Errors.h"
#include "engine/Parameters.h"

namespace veltrana {
namespace {

struct RequestCase {
  const char* name;
  SearchKind kind;
  std::uint8_t method;
  SearchRoutine search;
};

const RequestCase kRequestCases[] = {
    {"zero", SearchKind::Zero, 0, FindZero},
    {"extremum", SearchKind::Extremum, 0, FindExtremumDerivation},
    {"gold-section", SearchKind::Extremum, 1, FindExtremumGoldSection},
    {"inflection", SearchKind::Inflection, 0, FindInflection},
};

class AnalysisRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(AnalysisRequestTest, NameKindMethodAndSearch) {
  const AnalysisRequest* r = AnalysisRequestNamed(GetParam().name);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Kind, GetParam().kind);
  EXPECT_EQ(r->Method, GetParam().method);
  EXPECT_EQ(r->Search, GetParam().search);
}

INSTANTIATE_TEST_SUITE_P(Requests, AnalysisRequestTest, ::testing::ValuesIn(kRequestCases),
                         [](const auto& instance) {
                           std::string name = instance.param.name;
                           if (name == "gold-section") name = "gold_section";
                           return name;
                         });

// Only the searches that step central differences by the X-Error need a smallest one.
TEST(AnalysisRequestsTest, TheDerivativeSearchesStepByTheXError) {
  for (const AnalysisRequest& r : kAnalysisRequests) EXPECT_EQ(StepsByXError(r), r.Kind != SearchKind::Zero) << r.Name;
}

// The smallest step is the box's minimum, or where the ends are larger the least step that moves
// the larger end by exactly itself: a quarter of it leaves that end where it is.
TEST(AnalysisRequestsTest, TheSmallestStepMovesTheEndsOfTheInterval) {
  const struct {
    Extended a, b;
  } cases[] = {{0, 0}, {-1, 100}, {2e8L, 4e8L}, {-4e10L, 1}, {3e30L, -1e20L}, {1e-30L, 2e-30L}};
  for (const auto& c : cases) {
    const Real6 a(c.a), b(c.b);
    const Real6 step = SmallestStep(a, b);
    EXPECT_GE(static_cast<Extended>(step), static_cast<Extended>(kSmallestXError));
    const Real6 end = std::fabs(static_cast<Extended>(a)) > std::fabs(static_cast<Extended>(b)) ? a : b;
    if (static_cast<Extended>(step) > static_cast<Extended>(kSmallestXError)) {
      EXPECT_EQ(static_cast<Extended>(Real6(end + step)) - end, static_cast<Extended>(step)) << c.a;
      EXPECT_EQ(Real6(end + step / 4), end) << c.a;
    } else {
      EXPECT_NE(Real6(end + step / 4), end) << c.a;  // the box's minimum moves the end, by about itself
    }
  }
  EXPECT_EQ(static_cast<Extended>(SmallestStep(Real6(2e8L), Real6(4e8L))), 0x1p-11L);
  EXPECT_EQ(static_cast<Extended>(SmallestStep(Real6(-1.0L), Real6(100.0L))), static_cast<Extended>(kSmallestXError));
}

TEST(AnalysisRequestsTest, UnknownNameIsNone) { EXPECT_EQ(AnalysisRequestNamed("maximum"), nullptr); }

// y = x^2 - 1 on [0, 2]: the window's kind and method reach the same search as the name.
TEST(AnalysisRequestsTest, KindAndMethodRunTheNamedSearch) {
  WorkingParameters p = DefaultParameters();
  p.CurveCoefficients = {Real6(2), Real6(-1), Real6(0), Real6(1)};  // degree 2
  p.SearchMin = Real6(0);
  const auto zero = RunSearch(SearchKind::Zero, p);
  ASSERT_TRUE(zero.has_value());
  EXPECT_NEAR(zero->Value(), 1.0, 0.01);
  EXPECT_EQ(zero->Value(), RunSearch(*AnalysisRequestNamed("zero"), p)->Value());
  EXPECT_FALSE(RunSearch(SearchKind::Extremum, p).has_value());  // the slope keeps its sign on [0, 2]
}

TEST(AnalysisRequestsTest, UnknownExtremumMethodRunsNoSearch) {
  WorkingParameters p = DefaultParameters();
  p.CurveCoefficients = {Real6(2), Real6(0), Real6(0), Real6(-1)};  // -x^2, a maximum inside [-2, 2]
  p.ExtremumMethod = 1;
  EXPECT_TRUE(RunSearch(SearchKind::Extremum, p).has_value());
  p.ExtremumMethod = 2;
  EXPECT_FALSE(RunSearch(SearchKind::Extremum, p).has_value());
}

// A curve position past the list (as a caller of the library might set) is refused, not called;
// so is the typed formula's position without a formula.
TEST(AnalysisRequests, CurvePositionPastTheListIsRefused) {
  for (const bool formula : {true, false}) {
    WorkingParameters p = DefaultParameters();
    p.CurveIndex = formula ? 17 : 18;
    if (formula) p.CurveFormula = nullptr;
    EXPECT_THROW(RunSearch(*AnalysisRequestNamed("zero"), p), RefusedError);
    EXPECT_THROW(EvaluateAt(Page::XY, Real6(1.0L), Real6(), p), RefusedError);
    p = DefaultParameters();
    p.SurfaceIndex = formula ? 8 : 9;
    if (formula) p.SurfaceFormula = nullptr;
    EXPECT_THROW(EvaluateAt(Page::XYZ, Real6(1.0L), Real6(1.0L), p), RefusedError);
  }
}

}  // namespace
}  // namespace veltrana
