// SPDX-License-Identifier: GPL-2.0-or-later
// The four searches and the two derivatives on the worked examples: point found or NotFound, the
// number of halvings where it is known, x left alone when nothing is found or an error escapes.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <utility>

#include "analysis/Searches.h"
#include "tests/analysis/TestCurves.h"

namespace veltrana {
namespace {

using test::Curve;
using test::Pick;
using test::Poly;
using test::Recorder;
using test::Unit;


constexpr Extended kNotGiven = -1;
const Real6 kSentinel(12345.0L);

// Steps a search made, told from the arguments it passed to f. A bisection works on g at the ends
// and at one new midpoint per halving; g(p) calls f at p (zero search), at p ± h (first derivative,
// two calls) or at p ± h and p (second derivative, the third call being p itself). The golden
// section evaluates both end slopes (four calls) and then f twice per step.
int StepsMade(SearchRoutine search) {
  const auto& calls = Recorder::Calls;
  if (search == FindExtremumGoldSection) return static_cast<int>(calls.size() - 4) / 2;
  std::set<std::pair<Extended, Extended>> centres;
  if (search == FindZero)
    for (Extended x : calls) centres.insert({x, 0});
  else if (search == FindExtremumDerivation)
    for (std::size_t i = 0; i + 1 < calls.size(); i += 2) centres.insert({calls[i], calls[i + 1]});
  else
    for (std::size_t i = 2; i < calls.size(); i += 3) centres.insert({calls[i], 0});
  return static_cast<int>(centres.size()) - 2;
}

struct SearchCase {
  const char* name;
  SearchRoutine search;
  Curve curve;
  Coefficients c;
  Extended a, b;
  bool found;
  Extended x;        // expected point when found
  Extended within;   // 0: exactly x
  int steps;         // halvings (golden section: steps); -1 when the example does not say
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

const SearchCase kSearchCases[] = {
    // Zero search.
    {"ZeroSquareMinusTwo", FindZero, Curve::Polynomial, Poly(2, -2, 0, 1), 0, 2, true, 1.4140625L, 0, 8},
    {"ZeroBothEndsPositive", FindZero, Curve::Polynomial, Poly(2, -2, 0, 1), -2, 2, false, 0, 0, -1},
    {"ZeroOnLeftEnd", FindZero, Curve::Polynomial, Poly(1, 0, 1), 0, 1, false, 0, 0, -1},
    {"ZeroHitByMidpoint", FindZero, Curve::Polynomial, Poly(1, 0, 1), -2, 2, true, 0, 0, 1},
    {"ZeroNarrowIntervalGivesA", FindZero, Curve::Polynomial, Poly(1, -1.002L, 1), 1, 1.005L, true, 1, 0, 0},
    {"ZeroMinAboveMax", FindZero, Curve::Polynomial, Poly(1, -0.5L, 1), 2, -2, true, 0.5L, 0, -1},
    {"ZeroTangentPole", FindZero, Curve::Tangent, Unit(), 1, 2, true, std::numbers::pi_v<Extended> / 2, 1e-9L, -1},
    // Extremum by the derivative.
    {"DerivationCap", FindExtremumDerivation, Curve::Polynomial, Poly(2, 2, 2, -1), -2, 2, true, 1, 0.01L, -1},
    {"DerivationCup", FindExtremumDerivation, Curve::Polynomial, Poly(2, 1, -2, 1), -2, 2, true, 1, 0.01L, -1},
    {"DerivationSquare", FindExtremumDerivation, Curve::Polynomial, Poly(2, 0, 0, 1), -2, 3, true, 0.001953125L, 0, 9},
    {"DerivationNoSlopeChange", FindExtremumDerivation, Curve::Polynomial, Poly(2, -2, 0, 1), 1, 2, false, 0, 0, -1},
    {"DerivationFlatAtEnd", FindExtremumDerivation, Curve::Polynomial, Poly(2, 0, 0, 1), 0, 1, false, 0, 0, -1},
    {"DerivationTwoExtrema", FindExtremumDerivation, Curve::Polynomial, Poly(3, 0, -3, 0, 1), -2, 2, false, 0, 0, -1},
    // Extremum by the golden section.
    {"GoldCap", FindExtremumGoldSection, Curve::Polynomial, Poly(2, 2, 2, -1), -2, 2, true, 1.0069L, 1e-4L, 10},
    {"GoldCupRunsToLargerEnd", FindExtremumGoldSection, Curve::Polynomial, Poly(2, 1, -2, 1), -2, 2, true, -1.9837L, 1e-4L, -1},
    {"GoldNoSlopeChange", FindExtremumGoldSection, Curve::Polynomial, Poly(2, -2, 0, 1), 1, 2, false, 0, 0, -1},
    {"GoldTwoExtrema", FindExtremumGoldSection, Curve::Polynomial, Poly(3, 0, -3, 0, 1), -2, 2, false, 0, 0, -1},
    {"GoldNarrowGivesMidpoint", FindExtremumGoldSection, Curve::Polynomial, Poly(2, 2, 2, -1), 0.99L, 1.02L, true, 1.005L, 1e-9L, 0},
    // Inflection.
    {"InflectionCubicMinusThreeX", FindInflection, Curve::Polynomial, Poly(3, 0, -3, 0, 1), -2, 2.5L, true, -0.00048828125L, 0, 10},
    {"InflectionSine", FindInflection, Curve::Sine, Unit(), 2, 4, true, 3.1484375L, 0, 8},
    {"InflectionCubeHitsZero", FindInflection, Curve::Polynomial, Poly(3, 0, 0, 0, 1), -1, 3, true, 0, 0, 2},
    {"InflectionConstantCurvature", FindInflection, Curve::Polynomial, Poly(2, 0, 0, 1), -2, 2, false, 0, 0, -1},
    {"InflectionStraightLine", FindInflection, Curve::Polynomial, Poly(1, 1, 2), -2, 2, false, 0, 0, -1},
};

class SearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchTest, FindsThePointOrNothing) {
  const SearchCase& t = GetParam();
  Recorder::Reset(Pick(t.curve));
  Real6 x = kSentinel;
  bool notFound = !t.found;
  t.search(Recorder::Call, t.c, Real6(t.a), Real6(t.b), Real6(0.01L), Real6(0.01L), x, notFound);
  ASSERT_EQ(notFound, !t.found);
  if (!t.found) {
    EXPECT_EQ(x, kSentinel);
    return;
  }
  if (t.within == 0)
    EXPECT_EQ(static_cast<Extended>(x), t.x);
  else
    EXPECT_LE(fabsl(static_cast<Extended>(x) - t.x), t.within) << static_cast<Extended>(x);
  if (t.steps >= 0) {
    EXPECT_EQ(StepsMade(t.search), t.steps);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, SearchTest, ::testing::ValuesIn(kSearchCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// The case of kSearchCases with that name, or null.
const SearchCase* SearchCaseNamed(const std::string& name) {
  for (const SearchCase& c : kSearchCases)
    if (name == c.name) return &c;
  return nullptr;
}

// An error raised by the function partway through ends every search with x untouched; one case of
// each search, by name.
class SearchErrorTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SearchErrorTest, ErrorPassesThroughAndLeavesXAlone) {
  const SearchCase* found = SearchCaseNamed(GetParam());
  ASSERT_NE(found, nullptr) << "no search case named " << GetParam();
  const SearchCase& t = *found;
  Recorder::Reset(Pick(t.curve), 12);
  Real6 x = kSentinel;
  bool notFound = false;
  EXPECT_THROW(t.search(Recorder::Call, t.c, Real6(t.a), Real6(t.b), Real6(0.01L), Real6(0.01L), x, notFound),
               FloatOverflow);
  EXPECT_EQ(Recorder::Calls.size(), 12u);
  EXPECT_EQ(x, kSentinel);
}

INSTANTIATE_TEST_SUITE_P(Examples, SearchErrorTest,
                         ::testing::Values("ZeroSquareMinusTwo", "DerivationCap", "GoldCap", "InflectionCubicMinusThreeX"),
                         [](const auto& instance) { return std::string(instance.param); });

// The pole of tan between 1 and 2 keeps |f(mid)| large, so only the step limit ends the search.
// Calls: f(a), f(b); 10000 full steps of three; f(mid) of the 10001st step; and the |f(mid)| test
// before every step once the width 1 has been halved below 0.01, from the 8th step on.
TEST(ZeroSearchLimit, TangentPoleRunsEveryStep) {
  Recorder::Reset(Pick(Curve::Tangent));
  Real6 x = kSentinel;
  bool notFound = true;
  FindZero(Recorder::Call, Unit(), Real6(1.0L), Real6(2.0L), Real6(0.01L), Real6(0.01L), x, notFound);
  EXPECT_FALSE(notFound);
  EXPECT_LE(fabsl(static_cast<Extended>(x) - 1.5707963L), 1e-6L) << static_cast<Extended>(x);
  EXPECT_EQ(Recorder::Calls.size(), 2u + 3u * 10000u + 1u + (10001u - 7u));
}

// No value is kept between steps: after f(a), f(b) the first step asks for f(mid) and then for
// f(left) and f(mid) again.
TEST(ZeroSearchOrder, EndsThenMidpointThenSignTest) {
  Recorder::Reset(Pick(Curve::Polynomial));
  Real6 x;
  bool notFound;
  FindZero(Recorder::Call, Poly(2, -2, 0, 1), Real6(0.0L), Real6(2.0L), Real6(0.01L), Real6(0.01L), x, notFound);
  ASSERT_GE(Recorder::Calls.size(), 5u);
  EXPECT_EQ(std::vector<Extended>(Recorder::Calls.begin(), Recorder::Calls.begin() + 5),
            (std::vector<Extended>{0, 2, 1, 0, 1}));
}

struct DerivativeCase {
  const char* name;
  bool second;
  Curve curve;
  Coefficients c;
  Extended x, h;
  Extended expected, within;  // within 0: exactly
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const DerivativeCase& c, std::ostream* os) { *os << c.name; }

const DerivativeCase kDerivativeCases[] = {
    {"SecondOfCubeAtZeroIsExactlyZero", true, Curve::Polynomial, Poly(3, 0, 0, 0, 1), 0, 0.01L, 0, 0},
    {"FirstOfSquareAtOne", false, Curve::Polynomial, Poly(2, 0, 0, 1), 1, 0.01L, 2, 1e-9L},
    {"FirstOfSineAtZero", false, Curve::Sine, Unit(), 0, 0.0001L, 1, 1e-8L},
    {"SecondOfSquareAtThree", true, Curve::Polynomial, Poly(2, 0, 0, 1), 3, 0.01L, 2, 1e-7L},
};

class DerivativeTest : public ::testing::TestWithParam<DerivativeCase> {};

TEST_P(DerivativeTest, ValueAndCallOrder) {
  const DerivativeCase& t = GetParam();
  Recorder::Reset(Pick(t.curve));
  const Real6 x(t.x), h(t.h);
  const Real6 d = t.second ? SecondDerivative(Recorder::Call, t.c, x, h) : FirstDerivative(Recorder::Call, t.c, x, h);
  if (t.within == 0)
    EXPECT_EQ(static_cast<Extended>(d), t.expected);
  else
    EXPECT_LE(fabsl(static_cast<Extended>(d) - t.expected), t.within) << static_cast<Extended>(d);
  std::vector<Extended> order{static_cast<Extended>(Real6(x + h)), static_cast<Extended>(Real6(x - h))};
  if (t.second) order.push_back(x);
  EXPECT_EQ(Recorder::Calls, order);
}

INSTANTIATE_TEST_SUITE_P(Examples, DerivativeTest, ::testing::ValuesIn(kDerivativeCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(DerivativeErrors, ResultBeyondReal6RangeOverflows) {
  // (1e38 - (-1e38)) * 0.5 / 0.01 = 1e40.
  EXPECT_THROW(FirstDerivative(Pick(Curve::SignStep), Unit(), Real6(0.0L), Real6(0.01L)), FloatOverflow);
}

TEST(DerivativeErrors, ZeroStepIsAnInvalidOperation) {
  // Both differences are then 0 / 0.
  EXPECT_THROW(FirstDerivative(Pick(Curve::Polynomial), Poly(2, 0, 0, 1), Real6(1.0L), Real6(0.0L)), FloatInvalid);
  EXPECT_THROW(SecondDerivative(Pick(Curve::Polynomial), Poly(2, 0, 0, 1), Real6(1.0L), Real6(0.0L)), FloatInvalid);
}

}  // namespace
}  // namespace veltrana
