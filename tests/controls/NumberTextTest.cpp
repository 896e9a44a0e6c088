// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <numbers>
#include <string>

#include "core/Errors.h"

namespace veltrana {
namespace {

// Writes a text given with '.' in the notation of `sep`.
std::string With(std::string text, char32_t sep) {
  std::string out;
  // Appends a string because a separator may take more than one byte in UTF-8.
  for (char c : text) out += c == '.' ? Utf8(sep) : std::string(1, c);
  return out;
}

// f1 is the number of significant digits and f2 the number of decimals. 1234.5 has four integer
// digits, too many for f1 = 3, so it turns into "1.23E+03".
struct FormatCase {
  float value;
  int f1, f2;
  const char* text;  // with '.'
};

class FormatTest : public ::testing::TestWithParam<char32_t> {};

TEST_P(FormatTest, WritesTheNumberText) {
  // For 123456.789 the eight significant digits give 123456.79, and zeros fill up to four
  // decimals: "123456.7900". 1e8 needs nine integer digits and so switches to the exponent form.
  const FormatCase cases[] = {
      {0.0f, 8, 4, "0.0000"},
      {-0.0f, 8, 4, "0.0000"},
      {-3.0f, 8, 4, "-3.0000"},
      {std::numbers::pi_v<float>, 8, 4, "3.1416"},
      {1234.56789f, 8, 4, "1234.5679"},
      {123456.789f, 8, 4, "123456.7900"},
      {5000.0f, 8, 4, "5000.0000"},
      {0.0101f, 8, 4, "0.0101"},
      {0.99999f, 8, 4, "1.0000"},
      {-0.00001f, 8, 4, "0.0000"},     // shows only zeros: no sign
      {99999992.0f, 8, 4, "99999992.0000"},  // eight integer digits still fit
      {1e8f, 8, 4, "1.0000000E+08"},
      {123456789.0f, 8, 4, "1.2345679E+08"},  // the float is 123456792
      {-FLT_MAX, 8, 4, "-3.4028235E+38"},
      {1234.5f, 3, 4, "1.23E+03"},
      {3.14159f, 3, 4, "3.1400"},   // three significant digits, padded to four decimals
      {3.7f, 8, 0, "4"},
      {12.5f, 1, 4, "1E+01"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.f1, c.f2, GetParam()), With(c.text, GetParam()))
        << c.text << " F1=" << c.f1 << " F2=" << c.f2;
}

struct ParseCase {
  const char* text;  // with '.'
  float value;
};

class ParseTest : public ::testing::TestWithParam<char32_t> {};

TEST_P(ParseTest, ReadsNumbersInTheLocaleNotation) {
  // Empty text reads as 0, and digits on one side of the separator are enough. 1E-50 is too small
  // for a float and gives 0 without an error.
  const ParseCase cases[] = {
      {"", 0.0f},       {"0", 0.0f},         {"-7.5", -7.5f},         {"+2", 2.0f},
      {".5", 0.5f},     {"5.", 5.0f},        {"1e3", 1000.0f},        {"1E-2", 0.01f},
      {"1.5E+2", 150.0f}, {"0.2", 0.2f},     {"3.4028235E+38", FLT_MAX}, {"1E-50", 0.0f},
      {"-0.0000", 0.0f},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(ParseNumber(With(c.text, GetParam()), GetParam()), c.value) << c.text;
}

TEST_P(ParseTest, RefusesTextThatIsNotANumber) {
  // The list includes forms that strtof would take, such as a leading space, "inf", "nan" and
  // "0x10".
  const char* const texts[] = {"-", "E5", "1-2", "1E", "1E+", ".", " 1", "1 ", "--1", "1.2.3",
                               "abc", "inf", "nan", "0x10", "1e5x"};
  for (const char* t : texts) {
    const std::string text = With(t, GetParam());
    try {
      ParseNumber(text, GetParam());
      ADD_FAILURE() << "parsed " << text;
    } catch (const ConvertError& e) {
      // The message quotes the text as passed in, with its own separator: under a comma "1.2.3" is
      // reported as '1,2,3'.
      EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid floating point value");
    }
  }
}

TEST_P(ParseTest, RaisesOverflowBeyondTheFloat) {
  // 3.5E38 lies just above FLT_MAX, about 3.4028235E38, while 1E99999 is too large even for a
  // double; both count as overflow and not as bad text.
  for (const char* t : {"1E50", "-1E50", "3.5E38", "1E99999"})
    EXPECT_THROW(ParseNumber(With(t, GetParam()), GetParam()), FloatOverflow) << t;
}

INSTANTIATE_TEST_SUITE_P(Separators, FormatTest, ::testing::Values(U'.', U','));
INSTANTIATE_TEST_SUITE_P(Separators, ParseTest, ::testing::Values(U'.', U','));

TEST(NumberText, RealValuesKeepTheirPrecisionUntilRounded) {
  EXPECT_EQ(FormatReal(0.20000000298023224, 8, 4, U','), "0,2000");
  // Rounding to a float first would give about -2.00005007 and so "-2.0001"; the value has to stay
  // a double until the decimals are cut.
  EXPECT_EQ(FormatReal(-2.00004999, 8, 4, U'.'), "-2.0000");
  EXPECT_EQ(FormatReal(1234567890.0, 8, 4, U'.'), "1.2345679E+09");
  EXPECT_EQ(FormatReal(1e300, 8, 4, U'.'), "1.0000000E+300");
}

TEST(ParseNumber, OnlyTheGivenSeparatorCounts) {
  EXPECT_THROW(ParseNumber("1.5", U','), ConvertError);
  EXPECT_THROW(ParseNumber("1,5", U'.'), ConvertError);
}

TEST(NumberText, SeparatorOutsideAscii) {
  // This separator takes two bytes in UTF-8, so neither direction can treat it as a single char.
  const char32_t arabic = U'\u066B';
  EXPECT_EQ(ParseNumber("1\u066B5", arabic), 1.5f);
  EXPECT_EQ(FormatNumber(1.5f, 8, 4, arabic), "1\u066B5000");
}

TEST(NumberText, IgnoresTheProcessLocale) {
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
      << "the decimal-comma locale de_DE.UTF-8 is not installed (scripts/setup.sh generates it)";
  // Copied into a string, because a later setlocale may overwrite what localeconv points to.
  const std::string separator = std::localeconv()->decimal_point;
  const float parsed = ParseNumber("2.5", U'.');
  const std::string text = FormatNumber(2.5f, 8, 4, U'.');
  // The locale belongs to the whole process, so it is set back before the checks; a failing ASSERT
  // returns at once and would leave the comma in force for later tests.
  std::setlocale(LC_NUMERIC, "C");
  ASSERT_EQ(separator, ",") << "de_DE.UTF-8 does not use a decimal comma here";
  EXPECT_EQ(parsed, 2.5f);
  EXPECT_EQ(text, "2.5000");
}

}  // namespace
}  // namespace veltrana
