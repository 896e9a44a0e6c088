// SPDX-License-Identifier: GPL-2.0-or-later
// Record positions and line counts of the sample file layout.
#include "samplefile/SampleLayout.h"

#include <gtest/gtest.h>

namespace veltrana {
namespace {

// Pins the record arithmetic of the sample file layout and the rule that turns a quotient into a
// line count with an exactness flag.
TEST(SampleLayoutTest, RecordPositions) {
  EXPECT_EQ(FirstCurveRecord(0), 4u);
  EXPECT_EQ(FirstCurveRecord(9), 13u);
  EXPECT_EQ(SampleRecord(0, 21, 0), 6u);
  // Six header records, then 2 * 21 + 3 more: 51.
  EXPECT_EQ(SampleRecord(2, 21, 3), 51u);
}

struct LineCountCase {
  // Becomes part of the gtest test name, so it must be unique and hold no spaces or punctuation.
  const char* name;
  Extended quotient;
  Extended count;
  bool exact;
};

// Halves round to even before one is added: 2.5 gives 3, 3.5 gives 5. At 1e18 the expected count
// is still quotient plus one; the flag alone changes.
const LineCountCase kLineCountCases[] = {
    {"TwentySteps", 20.0L, 21.0L, true},
    {"HalfRoundsToEvenDown", 2.5L, 3.0L, true},
    {"HalfRoundsToEvenUp", 3.5L, 5.0L, true},
    {"SmallNegativeGivesOne", -0.4L, 1.0L, true},
    {"NegativeGivesBelowOne", -3.0L, -2.0L, true},
    {"LastExact", 999999999999999999.0L, 1000000000000000000.0L, true},
    {"BeyondRoundingIsInexact", 1e18L, 1e18L + 1, false},
};

class LineCountTest : public ::testing::TestWithParam<LineCountCase> {};

TEST_P(LineCountTest, RoundedQuotientPlusOne) {
  const LineCountValue n = LineCount(GetParam().quotient);
  EXPECT_EQ(n.Count, GetParam().count);
  EXPECT_EQ(n.Exact, GetParam().exact);
}

INSTANTIATE_TEST_SUITE_P(Quotients, LineCountTest, ::testing::ValuesIn(kLineCountCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace veltrana
