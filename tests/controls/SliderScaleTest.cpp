// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/SliderScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "controls/NumberText.h"

namespace veltrana {
namespace {

// Eight significant digits and four decimals, as the expected texts show: 4990.0000 keeps the
// decimals, while 5.0000000E+08 falls back to eight digits with an exponent. Formatting and slider
// calls share the pair, because a slider value must be rounded exactly as the cell will show it.
constexpr int kF1 = 8, kF2 = 4;

std::string Shown(float v) { return FormatNumber(v, kF1, kF2, U'.'); }

// GoogleTest accepts only letters, digits and underscores here and needs each name to be unique
// within its suite, which binds the name fields of both tables below.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

struct EndsCase {
  const char* name;
  float value;
  const char* low;
  const char* high;
};
void PrintTo(const EndsCase& c, std::ostream* os) { *os << c.name; }

class DefaultEnds : public ::testing::TestWithParam<EndsCase> {};

// Comparing the shown text alone would let through an end that differs in its last bits, so each
// end is also parsed back and compared as a float.
TEST_P(DefaultEnds, AreTheValueTenEitherSide) {
  const EndsCase& c = GetParam();
  const SliderEnds ends = DefaultSliderEnds(c.value, kF1, kF2);
  EXPECT_EQ(Shown(ends.Low), c.low);
  EXPECT_EQ(Shown(ends.High), c.high);
  EXPECT_TRUE(UsableEnds(ends));
  // The ends are numbers the cell shows as they are.
  EXPECT_EQ(ParseNumber(Shown(ends.Low), U'.'), ends.Low);
  EXPECT_EQ(ParseNumber(Shown(ends.High), U'.'), ends.High);
}

// For the largest float, half the value either side would put the upper end at 1.5 times the
// maximum, which is infinity; the expected upper end stays at the maximum, so the range remains
// finite and usable.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultEnds,
    ::testing::Values(EndsCase{"Zero", 0.0f, "-10.0000", "10.0000"},
                      EndsCase{"One", 1.0f, "-9.0000", "11.0000"},
                      EndsCase{"Negative", -2.5f, "-12.5000", "7.5000"},
                      EndsCase{"TenthRoundedAsShown", 0.1f, "-9.9000", "10.1000"},
                      EndsCase{"BeyondTheGridSteps", 5000.0f, "4990.0000", "5010.0000"},
                      // 1E9 and 1E9 + 10 are one float: half the value either side instead.
                      EndsCase{"TenLostBesideTheValue", 1e9f, "5.0000000E+08", "1.5000000E+09"},
                      EndsCase{"LargestFloat", std::numeric_limits<float>::max(), "1.7014117E+38",
                               "3.4028235E+38"}),
    CaseName<EndsCase>);

// Starting from 0.1 gives ends of -9.9 and 10.1, which no float holds exactly, so interpolating up
// to the last step could miss the end by a rounding. Positions outside the scale give the nearer
// end.
TEST(SliderScale, TheEndPositionsGiveTheEndsExactly) {
  const SliderEnds ends = DefaultSliderEnds(0.1f, kF1, kF2);
  EXPECT_EQ(SliderValue(ends, 0, kF1, kF2), ends.Low);
  EXPECT_EQ(SliderValue(ends, kSliderSteps, kF1, kF2), ends.High);
  EXPECT_EQ(SliderValue(ends, -5, kF1, kF2), ends.Low);
  EXPECT_EQ(SliderValue(ends, kSliderSteps + 5, kF1, kF2), ends.High);
}

struct PositionCase {
  const char* name;
  SliderEnds ends;
  int position;
  const char* shown;
};
void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

class Positions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(Positions, StandForTheNumberTheCellShows) {
  const PositionCase& c = GetParam();
  const float v = SliderValue(c.ends, c.position, kF1, kF2);
  EXPECT_EQ(Shown(v), c.shown);
  // Written into a cell and read back, the value stays the same float, and the slider finds
  // the same position for it.
  EXPECT_EQ(ParseNumber(Shown(v), U'.'), v);
  EXPECT_EQ(SliderPosition(c.ends, v), c.position);
}

// Position p stands for Low + (High - Low) * p / 1000, rounded to the shown decimals: -9.9 + 20 *
// 0.333 = -3.24.
INSTANTIATE_TEST_SUITE_P(
    Cases, Positions,
    ::testing::Values(PositionCase{"Middle", {-10, 10}, 500, "0.0000"},
                      PositionCase{"OneStep", {-10, 10}, 501, "0.0200"},
                      PositionCase{"ThirdOfTheWay", {-9.9f, 10.1f}, 333, "-3.2400"},
                      // A range whose steps need more than four decimals: each position is the
                      // four-decimal number the cell shows.
                      PositionCase{"StepsBelowTheDecimals", {0, 0.1f}, 333, "0.0333"},
                      PositionCase{"NearTheTopOfTheGrid", {990, 1010}, 999, "1009.9800"}),
    CaseName<PositionCase>);

TEST(SliderScale, EveryPositionOfADefaultRangeRoundTripsThroughTheCell) {
  for (const float start : {0.0f, 0.1f, -3.3333f, 123.4567f, 999.0f}) {
    const SliderEnds ends = DefaultSliderEnds(start, kF1, kF2);
    // Starting at minus infinity lets position 0 pass the ordering check too. Strict growth proves
    // that rounding to four decimals never merges neighbouring positions, 0.02 apart here.
    float previous = -std::numeric_limits<float>::infinity();
    for (int p = 0; p <= kSliderSteps; ++p) {
      const float v = SliderValue(ends, p, kF1, kF2);
      ASSERT_EQ(ParseNumber(Shown(v), U'.'), v) << start << " at " << p;
      ASSERT_EQ(SliderPosition(ends, v), p) << start << " at " << p;
      ASSERT_LT(previous, v) << start << " at " << p;
      previous = v;
    }
  }
}

// Truncating 500.55 would give 500, so the third case pins the rounding. NaN compares false with
// both ends and needs a defined position of its own.
TEST(SliderScale, PositionsOfValuesBeyondTheEndsStopAtTheEnds) {
  const SliderEnds ends{-1, 1};
  EXPECT_EQ(SliderPosition(ends, -5), 0);
  EXPECT_EQ(SliderPosition(ends, 5), kSliderSteps);
  EXPECT_EQ(SliderPosition(ends, 0.0011f), 501);  // nearest: 500.55
  EXPECT_EQ(SliderPosition(ends, std::nanf("")), 0);
}

// Equal or reversed ends leave no width to divide into steps, and an infinite or NaN end gives no
// finite step. A narrow range is still accepted, even one a single shown decimal wide.
TEST(SliderScale, EndsThatCannotServeASliderAreRefused) {
  EXPECT_FALSE(UsableEnds({1, 1}));
  EXPECT_FALSE(UsableEnds({2, 1}));
  EXPECT_FALSE(UsableEnds({-std::numeric_limits<float>::infinity(), 1}));
  EXPECT_FALSE(UsableEnds({0, std::nanf("")}));
  EXPECT_TRUE(UsableEnds({-0.0001f, 0}));
}

}  // namespace
}  // namespace veltrana
