// SPDX-License-Identifier: GPL-2.0-or-later
// What a message quotes from input is shown escaped: one line, nothing a terminal acts upon, and
// every well-formed character as it was given.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/Errors.h"
#include "core/MessageText.h"

namespace veltrana {
namespace {

struct EscapeCase {
  const char* name;
  std::string text;
  std::string shown;
};

std::ostream& operator<<(std::ostream& os, const EscapeCase& c) { return os << c.name; }

const EscapeCase kEscapeCases[] = {
    {"Plain", "A*sin(B*X+C)", "A*sin(B*X+C)"},
    {"Empty", "", ""},
    {"LineFeed", "a\nb", "a\\nb"},
    {"CarriageReturn", "a\rb", "a\\rb"},
    {"Tab", "a\tb", "a\\tb"},
    {"Escape", "\x1b[31mred", "\\x1b[31mred"},
    {"Nul", std::string("a\0b", 3), "a\\x00b"},
    {"Delete", "a\x7f", "a\\x7f"},
    {"Bell", "\a", "\\x07"},
    {"InvalidByte", "\xff\xfe-latin.rlt", "\\xff\\xfe-latin.rlt"},
    {"Latin1Accent", "\xe9t\xe9.bmp", "\\xe9t\\xe9.bmp"},
    {"WellFormedAccent", "\xc3\xa9t\xc3\xa9.bmp", "\xc3\xa9t\xc3\xa9.bmp"},
    {"Ellipsis", "a\xe2\x80\xa6", "a\xe2\x80\xa6"},
    {"FourBytes", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    {"CutCharacter", "a\xe2\x80", "a\\xe2\\x80"},
    {"Overlong", "\xc0\xaf", "\\xc0\\xaf"},
    {"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
    {"BeyondUnicode", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    {"C1Control", "\xc2\x9b""31m", "\\xc2\\x9b31m"},
    // The C1 range ends at U+009F; U+00A0, the no-break space, is a character like any other.
    {"FirstC1Control", "a\xc2\x80", "a\\xc2\\x80"},
    {"LastC1Control", "a\xc2\x9f", "a\\xc2\\x9f"},
    {"NoBreakSpace", "a\xc2\xa0", "a\xc2\xa0"},
    {"LoneContinuation", "\x80", "\\x80"},
    {"BackslashStays", "a\\nb", "a\\nb"},
};

class EscapeForMessageTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeForMessageTest, ShowsTheTextSafely) {
  const EscapeCase& c = GetParam();
  EXPECT_EQ(EscapeForMessage(c.text), c.shown);
  // Escaping what is escaped changes nothing: a message may pass through twice.
  EXPECT_EQ(EscapeForMessage(c.shown), c.shown);
  EXPECT_EQ(QuotedForMessage(c.text), "'" + c.shown + "'");
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeForMessageTest, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// A long text is quoted by its first 80 characters as shown and "…"; the cut never falls inside a
// character or a C1 control's pair of bytes.
struct QuoteCase {
  const char* name;
  std::string text;
  std::string quoted;
};

std::ostream& operator<<(std::ostream& os, const QuoteCase& c) { return os << c.name; }

const std::string k79(79, '7');
const QuoteCase kQuoteCases[] = {
    {"EightyCharactersWhole", k79 + "8", "'" + k79 + "8'"},
    {"EightyOneCut", k79 + "89", "'" + k79 + "8\xe2\x80\xa6'"},
    {"HundredThousandDigits", std::string(100000, '1'), "'" + std::string(80, '1') + "\xe2\x80\xa6'"},
    {"WideCharacterLast", k79 + "\xc3\xa9x", "'" + k79 + "\xc3\xa9\xe2\x80\xa6'"},
    {"C1ControlLast", k79 + "\xc2\x9bx", "'" + k79 + "\\xc2\\x9b\xe2\x80\xa6'"},
    {"InvalidBytesOneEach", std::string(81, '\xff'), [] {
       std::string q = "'";
       for (int i = 0; i < 80; ++i) q += "\\xff";
       return q + "\xe2\x80\xa6'";
     }()},
    {"EscapesCountOnce", std::string(80, '\n'), "'" + [] {
       std::string q;
       for (int i = 0; i < 80; ++i) q += "\\n";
       return q;
     }() + "'"},
};

class QuotedForMessageTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedForMessageTest, QuotesAtMostEightyCharacters) {
  EXPECT_EQ(QuotedForMessage(GetParam().text), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuotedForMessageTest, ::testing::ValuesIn(kQuoteCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// The run time's conversion message quotes the text typed into a box.
TEST(EscapeForMessageTest, TheConversionMessageQuotesEscaped) {
  EXPECT_STREQ(ConvertError("1\n2").what(), "'1\\n2' is not a valid floating point value");
  EXPECT_STREQ(ConvertError("abc").what(), "'abc' is not a valid floating point value");
  EXPECT_EQ(std::string(ConvertError(std::string(1000, '9')).what()),
            "'" + std::string(80, '9') + "\xe2\x80\xa6' is not a valid floating point value");
}

}  // namespace
}  // namespace veltrana
