// SPDX-License-Identifier: GPL-2.0-or-later
// The forms a field of a data file may take as a number, compared with the compiler's own reading
// of the same literals, and the forms that are no number.
#include "measured/DataNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrana {
namespace {

// Each row pairs a field's text and decimal-comma setting with the expected verdict and value. The
// parameterized test passes the row to ReadDataNumber and checks both the returned flag and the
// output argument.
struct NumberCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only characters
  // GoogleTest accepts there, without blanks or hyphens.
  const char* name;
  const char* text;
  bool decimalComma;
  bool number;
  // Compared only when number is true; the refused rows just fill it with 0.
  Extended value;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
std::ostream& operator<<(std::ostream& os, const NumberCase& c) { return os << c.name; }

// Accepted values carry the L suffix because the comparison is exact: 0.1 rounded to double first
// would differ from 0.1L. The two ends of the range differ: 1e-5000 is accepted as 0, while 1e5000
// is refused. With decimalComma set, a point still works, as in 1.5, but 1,234.5 with both marks
// is refused.
const NumberCase kNumberCases[] = {
    {"Exponent", "9.65E0", false, true, 9.65E0L},
    {"SignedExponent", "1.957000E+00", false, true, 1.957000E+00L},
    {"NegativeExponent", "5.5015643181E-04", false, true, 5.5015643181E-04L},
    {"LowerCaseExponent", "-2.5e3", false, true, -2.5e3L},
    {"Negative", "-0.1", false, true, -0.1L},
    {"NoLeadingDigit", ".5", false, true, .5L},
    {"PlusSign", "+3", false, true, 3.0L},
    {"NegativeNoLeadingDigit", "-.5", false, true, -.5L},
    {"PlusSignNoLeadingDigit", "+.5e1", false, true, 5.0L},
    {"PlusSignAndComma", "+3,25", true, true, 3.25L},
    {"TrailingMark", "2.", false, true, 2.0L},
    {"Integer", "1234567890123456789", false, true, 1234567890123456789.0L},
    {"ManyDigits", "0.1000000000000000000000000000001", false, true, 0.1000000000000000000000000000001L},
    {"DecimalComma", "-1,25E-1", true, true, -1.25E-1L},
    {"PointWhereCommaIsTaken", "1.5", true, true, 1.5L},
    {"Subnormal", "1e-4940", false, true, 1e-4940L},
    {"BelowEverySubnormal", "1e-5000", false, true, 0.0L},
    {"LargestRange", "1e4900", false, true, 1e4900L},
    {"Empty", "", false, false, 0},
    {"SignOnly", "-", false, false, 0},
    {"MarkOnly", ".", false, false, 0},
    {"ExponentOnly", "e5", false, false, 0},
    {"ExponentWithoutDigits", "1e", false, false, 0},
    {"SignedExponentWithoutDigits", "1e+", false, false, 0},
    {"TwoMarks", "1.2.3", false, false, 0},
    {"TwoSigns", "+-1", false, false, 0},
    {"Blank", "1 2", false, false, 0},
    {"LeadingBlank", " 1", false, false, 0},
    {"Infinity", "inf", false, false, 0},
    {"NegativeInfinity", "-Infinity", false, false, 0},
    {"NotANumber", "nan", false, false, 0},
    {"NotANumberUpperCase", "NAN", false, false, 0},
    {"Hexadecimal", "0x1p3", false, false, 0},
    {"CommaWithoutDecimalComma", "1,5", false, false, 0},
    {"CommaAndPoint", "1,234.5", true, false, 0},
    {"OtherExponentLetter", "1d5", false, false, 0},
    {"BeyondTheRange", "1e5000", false, false, 0},
    {"BeyondTheRangeNegative", "-1e5000", false, false, 0},
    {"TrailingLetter", "1.5x", false, false, 0},
};

class DataNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DataNumberTest, ReadsTheValueOrRefusesTheField) {
  const NumberCase& c = GetParam();
  // No row expects 42, so an accepted field whose value was never stored fails the comparison
  // below.
  Extended value = 42;
  EXPECT_EQ(ReadDataNumber(c.text, c.decimalComma, value), c.number);
  if (c.number)
    EXPECT_EQ(value, c.value);
  else
    EXPECT_EQ(value, 42);  // untouched
}

INSTANTIATE_TEST_SUITE_P(Forms, DataNumberTest, ::testing::ValuesIn(kNumberCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace veltrana
