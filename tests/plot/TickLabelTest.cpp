// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/TickLabel.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace veltrana {
namespace {

// Checks the fixed-point texts of tick labels. FixedText pads on the left to a width and lets a
// longer text run past it, while TickLabel keeps only the first four characters. A table covers
// the usual width and decimals, single calls vary both, and the last test repeats two calls under
// a decimal-comma locale.
struct LabelCase {
  Extended value;
  const char* expected;
};

TEST(TickLabelTest, FixedPointInFourCharacters) {
  // 99.96 rounds to 100.0 before the cut and so gives "100."; 1e20 keeps just its first four
  // digits, "1000".
  const std::vector<LabelCase> cases = {
      {1, " 1.0"},     {-3, "-3.0"},    {0.5L, " 0.5"},      {10, "10.0"},       {-10, "-10."},
      {100, "100."},   {-100, "-100"},  {-0.04L, "-0.0"},    {0.04L, " 0.0"},    {0, " 0.0"},
      {99.96L, "100."}, {9.96L, "10.0"}, {-9.94L, "-9.9"},   {1e20L, "1000"},    {-1e20L, "-100"},
      {1e-30L, " 0.0"}, {123.45L, "123."}, {Extended(Real6(0.05L)), " 0.1"},  // 0.05000000000001137
      {0.25L, " 0.3"},  {-0.25L, "-0.3"}, {0.75L, " 0.8"},   {2.25L, " 2.3"},   // halves away from zero
  };
  for (const LabelCase& c : cases) EXPECT_EQ(TickLabel(c.value, LabelWidth, LabelDecimals), c.expected) << c.value;
}

TEST(TickLabelTest, WidthAndDecimalsFromTheArguments) {
  EXPECT_EQ(FixedText(2.5L, 4, 0), "   3");
  EXPECT_EQ(FixedText(-1234.5678L, 10, 2), "  -1234.57");
  EXPECT_EQ(FixedText(0.001L, 1, 3), "0.001");
  EXPECT_EQ(FixedText(-100, 4, 1), "-100.0");
  EXPECT_EQ(TickLabel(-1234.5678L, 10, 2), "  -1");
  EXPECT_EQ(FixedText(1e20L, 4, 1), "100000000000000000000.0");
}

TEST(TickLabelTest, PointWhateverTheLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because a later setlocale call may overwrite the string behind the pointer.
  const std::string saved = previous ? previous : "C";
  // Under a decimal-comma locale the texts must not change.
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
      << "the decimal-comma locale de_DE.UTF-8 is not installed (scripts/setup.sh generates it)";
  const std::string separator = std::localeconv()->decimal_point;
  const std::string label = TickLabel(-1.5L, LabelWidth, LabelDecimals);
  const std::string fixed = FixedText(1e20L, 4, 1);
  // Restored ahead of the checks: a failing ASSERT returns at once and would leave the comma
  // locale to later tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_EQ(separator, ",") << "de_DE.UTF-8 does not use a decimal comma here";
  EXPECT_EQ(label, "-1.5");
  EXPECT_EQ(fixed, "100000000000000000000.0");
}

}  // namespace
}  // namespace veltrana
