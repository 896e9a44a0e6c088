// SPDX-License-Identifier: GPL-2.0-or-later
// Data texts read into points: separators, comments, the header row, the decimal comma, line ends
// and the choice of columns; and the refusals, each one message that says where.
#include "measured/MeasuredData.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Errors.h"

namespace veltrana {
namespace {

// Runs ParseMeasuredData over two tables, one of texts that must give points and one of texts that
// must throw, each row becoming a test of its own. A row of the first table is compared part by
// part with the returned data; a row of the second must end in the exception type and the exact
// message it states. The tables hold all the expectations and the two test bodies only compare, so
// a new case is a new row. A separate test at the end covers the escaping of the source's name.
struct ReadCase {
  const char* name;
  std::string text;
  // Column numbers count from 1, in the order X, Y, standard deviation; a standard deviation
  // column of 0 means there is none.
  DataColumns columns;
  // An empty sigma says that the result must be unweighted. Otherwise it holds one value for each
  // point.
  std::vector<Extended> x, y, sigma;
  // Empty when the text has no header row. Otherwise the names run from the first column to the
  // highest chosen one: columns {2, 1, 4} under "a;x;b;s;c" give four names and leave out "c".
  std::vector<std::string> names;
};

// GoogleTest prints a parameter through this operator; without it a failing row would show as raw
// bytes. It has to stay in the namespace of ReadCase to be found.
std::ostream& operator<<(std::ostream& os, const ReadCase& c) { return os << c.name; }

// The default choice: X from column 1, Y from column 2, no standard deviation. The tables copy it
// while static objects are initialized, so it has to be defined above them.
const DataColumns kFirstTwo{};

// Rows differ in what decides the reading. With a semicolon as separator a comma is a decimal
// sign, so "0,5;1,25" gives 0.5 and 1.25. Only the chosen fields decide whether the first row is a
// header: "1 x 2" is data for columns 1 and 3, while "1 x" is a header for columns 1 and 2. A
// header separated by blanks leaves the separator to the rows below it, as in "x y" above
// "1,0;5,0".
const ReadCase kReadCases[] = {
    {"Blanks", "1 2\n3 4\n", kFirstTwo, {1, 3}, {2, 4}, {}, {}},
    {"RunsOfBlanksAndTabs", "  1 \t\t 2  \n\t3\t4\t\n", kFirstTwo, {1, 3}, {2, 4}, {}, {}},
    {"Commas", "1,2\n3,4\n", kFirstTwo, {1, 3}, {2, 4}, {}, {}},
    {"BlanksAroundCommas", "1 , 2\n 3,\t4 \n", kFirstTwo, {1, 3}, {2, 4}, {}, {}},
    {"EmptyFieldKeepsTheColumnsInPlace", "1,,2\n3,,4\n", {1, 3, 0}, {1, 3}, {2, 4}, {}, {}},
    {"TrailingComma", "1,2,\n3,4,\n", kFirstTwo, {1, 3}, {2, 4}, {}, {}},
    {"Semicolons", "1;2\n3 ; 4\n", kFirstTwo, {1, 3}, {2, 4}, {}, {}},
    {"DecimalCommaWithSemicolons", "0,5;1,25\n1.5;-2,5E1\n", kFirstTwo, {0.5L, 1.5L}, {1.25L, -25}, {}, {}},
    {"WholeLineComments", "# a comment\n#1 2\n1 2\n  # indented\n3 4\n", kFirstTwo, {1, 3}, {2, 4}, {}, {}},
    {"CommentAfterNumbers", "1 2 # the first\n3 4#the second\n", kFirstTwo, {1, 3}, {2, 4}, {}, {}},
    {"BlankLines", "\n\n1 2\n \t \n\n3 4\n\n", kFirstTwo, {1, 3}, {2, 4}, {}, {}},
    {"HeaderRow", "time value\n1 2\n", kFirstTwo, {1}, {2}, {}, {"time", "value"}},
    {"HeaderAfterComments", "# measured today\n\nx;y (mm) # units\n1;2\n", kFirstTwo, {1}, {2}, {}, {"x", "y (mm)"}},
    {"HeaderWithNumbers", "1 x\n2 3\n", kFirstTwo, {2}, {3}, {}, {"1", "x"}},
    {"BlankHeaderOverSemicolons", "x y\n1,0;5,0\n2;7,5\n", kFirstTwo, {1, 2}, {5, 7.5}, {}, {"x", "y"}},
    {"BlankHeaderOverCommas", "x\ty s\n1, 5, 0.5\n", {1, 2, 3}, {1}, {5}, {0.5}, {"x", "y", "s"}},
    {"NamesUpToTheLastChosenColumn", "x y z w\n1 2 3 4\n", kFirstTwo, {1}, {2}, {}, {"x", "y"}},
    {"NamesUpToTheStandardDeviation", "a;x;b;s;c\n1;2;3;4;5\n", {2, 1, 4}, {2}, {1}, {4}, {"a", "x", "b", "s"}},
    {"HeaderOfWordsLikeNumbers", "2theta nano\n2 3\n", kFirstTwo, {2}, {3}, {}, {"2theta", "nano"}},
    {"HeaderWithEmptyName", "x,,y\n1,2,3\n", {1, 3, 0}, {1}, {3}, {}, {"x", "", "y"}},
    {"FirstRowWithEmptyFieldIsData", "1,,2\n", {1, 3, 0}, {1}, {2}, {}, {}},
    {"CarriageReturnLineFeed", "x,y\r\n1,2\r\n3,4\r\n", kFirstTwo, {1, 3}, {2, 4}, {}, {"x", "y"}},
    {"LastLineWithoutEnd", "1 2\r\n3 4", kFirstTwo, {1, 3}, {2, 4}, {}, {}},
    {"ByteOrderMark", "\xEF\xBB\xBFx,y\n1,2\n", kFirstTwo, {1}, {2}, {}, {"x", "y"}},
    {"NumberForms", "9.65E0 1.957000E+00\n-0.1 .5\n+3 2.\n", kFirstTwo, {9.65E0L, -0.1L, 3}, {1.957000E+00L, .5L, 2},
     {}, {}},
    {"ChosenColumns", "1 2 3 4\n5 6 7 8\n", {4, 2, 3}, {4, 8}, {2, 6}, {3, 7}, {}},
    {"OneColumnTwice", "1 2\n3 4\n", {2, 2, 0}, {2, 4}, {2, 4}, {}, {}},
    {"ColumnsNotChosenAreNotRead", "1 2 first\n3 4 second\n", kFirstTwo, {1, 3}, {2, 4}, {}, {}},
    {"HeaderByTheChosenColumns", "1 x 2\n3 4 5\n", {1, 3, 0}, {1, 3}, {2, 5}, {}, {}},
    {"StandardDeviation", "1 2 0.5\n3 4 1e-3\n", {1, 2, 3}, {1, 3}, {2, 4}, {0.5L, 1e-3L}, {}},
};

class DataTextTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DataTextTest, ReadsThePoints) {
  const ReadCase& c = GetParam();
  const MeasuredData data = ParseMeasuredData(c.text, "data.txt", c.columns);
  EXPECT_EQ(data.Name, "data.txt");
  // The choice comes back as it was given, even where X and Y name the same column.
  EXPECT_EQ(data.Columns.X, c.columns.X);
  EXPECT_EQ(data.Columns.Y, c.columns.Y);
  EXPECT_EQ(data.Columns.Sigma, c.columns.Sigma);
  // The vectors must match exactly, in length and without tolerance. Expected decimals with no
  // exact binary form therefore carry the L suffix, since a double such as 0.1 is a different
  // value from 0.1L where long double is wider.
  EXPECT_EQ(data.X, c.x);
  EXPECT_EQ(data.Y, c.y);
  EXPECT_EQ(data.Sigma, c.sigma);
  EXPECT_EQ(data.Weighted(), !c.sigma.empty());
  EXPECT_EQ(data.Size(), c.x.size());
  EXPECT_EQ(data.ColumnNames, c.names);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within the suite, which limits what a row may be called.
INSTANTIATE_TEST_SUITE_P(Texts, DataTextTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Tells which exception a row expects: Convert is ConvertError, for a chosen field that does not
// read as a finite number; Refused is RefusedError, for a missing column, a standard deviation not
// above 0, a text without points or an impossible column choice.
enum class Kind { Convert, Refused };

struct RefusalCase {
  const char* name;
  std::string text;
  DataColumns columns;
  Kind kind;
  // The whole text of the exception, so a change of wording in the parser has to be made here too.
  const char* message;
};

std::ostream& operator<<(std::ostream& os, const RefusalCase& c) { return os << c.name; }

// Takes the standard deviation from column 3, for the rows that test its sign, its range or its
// absence.
const DataColumns kWeighted{1, 2, 3};

// A position is line:column, both from 1. Comment lines and blank lines count as lines, and
// columns count characters: in "1,\xC3\xBC,x" the two bytes are one character, so 'x' is at 5, and
// a tab counts as one. A short row is reported by its line alone, with the line that settled the
// separator. A text without points gives only the name, and a bad column choice not even that. A
// number too small to represent becomes 0, so '1e-5000' fails as a standard deviation, not as a
// number.
const RefusalCase kRefusalCases[] = {
    {"BadNumberLineAndColumn", "# x y\n1 2\n3  x1\n", kFirstTwo, Kind::Convert,
     "m.txt:3:4: 'x1' is not a valid floating point value"},
    {"BadNumberAfterCarriageReturnLines", "1,2\r\n3,4\r\n5, 6x\r\n", kFirstTwo, Kind::Convert,
     "m.txt:3:4: '6x' is not a valid floating point value"},
    {"ColumnCountsCharacters", "1,2,3\n1,\xC3\xBC,x\n", {1, 3, 0}, Kind::Convert,
     "m.txt:2:5: 'x' is not a valid floating point value"},
    {"TabCountsOnce", "1 2\n\t\t7 ?\n", kFirstTwo, Kind::Convert, "m.txt:2:5: '?' is not a valid floating point value"},
    {"Infinity", "0 0\n1 inf\n", kFirstTwo, Kind::Convert, "m.txt:2:3: 'inf' is not a valid floating point value"},
    {"NotANumber", "0 0\nNaN 1\n", kFirstTwo, Kind::Convert, "m.txt:2:1: 'NaN' is not a valid floating point value"},
    {"BeyondTheRange", "0 0\n1e5000 1\n", kFirstTwo, Kind::Convert,
     "m.txt:2:1: '1e5000' is not a valid floating point value"},
    // A first row whose chosen field has a number's form is data, its bad number no name.
    {"FirstRowBeyondTheRange", "1e5000 5\n1 5\n2 7.1\n", kFirstTwo, Kind::Convert,
     "m.txt:1:1: '1e5000' is not a valid floating point value"},
    {"FirstRowYBeyondTheRange", "1 1e5000\n1 5\n", kFirstTwo, Kind::Convert,
     "m.txt:1:3: '1e5000' is not a valid floating point value"},
    {"FirstRowNotANumber", "nan 5\n1 5\n", kFirstTwo, Kind::Convert, "m.txt:1:1: 'nan' is not a valid floating point value"},
    {"FirstRowInfinity", "1 -Infinity\n1 5\n", kFirstTwo, Kind::Convert,
     "m.txt:1:3: '-Infinity' is not a valid floating point value"},
    {"FirstRowHexadecimal", "0x10 5\n1 5\n", kFirstTwo, Kind::Convert,
     "m.txt:1:1: '0x10' is not a valid floating point value"},
    {"FirstRowHexadecimalPower", "1;-0X1.8p3\n1;5\n", kFirstTwo, Kind::Convert,
     "m.txt:1:3: '-0X1.8p3' is not a valid floating point value"},
    {"DecimalCommaWithoutSemicolons", "1 2\n1,5 2\n", kFirstTwo, Kind::Convert,
     "m.txt:2:1: '1,5' is not a valid floating point value"},
    {"BlankInsideACommaField", "1,2\n1 5,2\n", kFirstTwo, Kind::Convert,
     "m.txt:2:1: '1 5' is not a valid floating point value"},
    {"OtherSeparatorLater", "1,2\n1;2\n", kFirstTwo, Kind::Refused, "m.txt:2: the row has 1 column, too few for column 2 (the columns are separated by ',', as in line 1)"},
    {"OtherSeparatorLaterInAField", "1,2\n1;2,3\n", kFirstTwo, Kind::Convert,
     "m.txt:2:1: '1;2' is not a valid floating point value"},
    {"EmptyChosenField", "1,2\n3,\n", kFirstTwo, Kind::Convert, "m.txt:2:3: '' is not a valid floating point value"},
    {"ControlCharacterEscaped", "1 2\n1 2\x01\n", kFirstTwo, Kind::Convert,
     "m.txt:2:3: '2\\x01' is not a valid floating point value"},
    {"LoneCarriageReturn", "1 2\n3 4\r5 6\n", kFirstTwo, Kind::Convert,
     "m.txt:2:3: '4\\r5' is not a valid floating point value"},
    {"MissingColumn", "1 2 3\n4 5\n", kWeighted, Kind::Refused, "m.txt:2: the row has 2 columns, too few for column 3 (the columns are separated by blanks, as in line 1)"},
    {"MissingColumnOfOne", "# one\n1\n", kFirstTwo, Kind::Refused,
     "m.txt:2: the row has 1 column, too few for column 2 (the columns are separated by blanks, as in line 2)"},
    {"TrailingSemicolonInTheFirstRow", "1 5 ;\n1 5\n", kFirstTwo, Kind::Refused,
     "m.txt:2: the row has 1 column, too few for column 2 (the columns are separated by ';', as in line 1)"},
    {"SemicolonsBelowACommaHeader", "x,y\n1;5\n", kFirstTwo, Kind::Refused,
     "m.txt:2: the row has 1 column, too few for column 2 (the columns are separated by ',', as in line 1)"},
    {"MissingColumnAfterHeader", "x y\n\n7\n", kFirstTwo, Kind::Refused,
     "m.txt:3: the row has 1 column, too few for column 2 (the columns are separated by blanks, as in line 3)"},
    {"ZeroStandardDeviation", "1 2 0\n", kWeighted, Kind::Refused,
     "m.txt:1:5: the standard deviation '0' is not greater than 0"},
    {"NegativeStandardDeviation", "1 2 1\n1 2 -0.5\n", kWeighted, Kind::Refused,
     "m.txt:2:5: the standard deviation '-0.5' is not greater than 0"},
    {"NegativeZeroStandardDeviation", "1 2 -0\n", kWeighted, Kind::Refused,
     "m.txt:1:5: the standard deviation '-0' is not greater than 0"},
    {"StandardDeviationBelowEverySubnormal", "1 2 1e-5000\n", kWeighted, Kind::Refused,
     "m.txt:1:5: the standard deviation '1e-5000' is not greater than 0"},
    {"InfiniteStandardDeviation", "1 2 1\n1 2 inf\n", kWeighted, Kind::Convert,
     "m.txt:2:5: 'inf' is not a valid floating point value"},
    {"Empty", "", kFirstTwo, Kind::Refused, "m.txt: no data points"},
    {"OnlyComments", "# a\n\n  # b\n", kFirstTwo, Kind::Refused, "m.txt: no data points"},
    {"OnlyHeader", "x y\r\n", kFirstTwo, Kind::Refused, "m.txt: no data points"},
    {"XColumnZero", "1 2\n", {0, 2, 0}, Kind::Refused, "The X column must be 1 or more, not 0"},
    {"YColumnNegative", "1 2\n", {1, -1, 0}, Kind::Refused, "The Y column must be 1 or more, not -1"},
    {"StandardDeviationColumnNegative", "1 2\n", {1, 2, -2}, Kind::Refused,
     "The standard deviation column must be 1 or more, or 0 for none, not -2"},
};

class DataRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// An exception of a type not caught here leaves the body, and GoogleTest counts that as a failure
// as well.
TEST_P(DataRefusalTest, TellsWhereAndReturnsNothing) {
  const RefusalCase& c = GetParam();
  try {
    const MeasuredData data = ParseMeasuredData(c.text, "m.txt", c.columns);
    // Without this a text that is wrongly accepted would pass, since the checks stand only in the
    // handlers.
    ADD_FAILURE() << "read " << data.Size() << " points";
  } catch (const ConvertError& e) {
    // The type is checked apart from the message, because a right message thrown as the wrong type
    // would otherwise go unnoticed.
    EXPECT_EQ(c.kind, Kind::Convert);
    EXPECT_STREQ(e.what(), c.message);
  } catch (const RefusedError& e) {
    EXPECT_EQ(c.kind, Kind::Refused);
    EXPECT_STREQ(e.what(), c.message);
  }
}

// The prefix may be the same as for the other suite, because the full test name also contains the
// name of the fixture.
INSTANTIATE_TEST_SUITE_P(Texts, DataRefusalTest, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// The message quotes a name that would break its line as the rest of the program quotes text.
TEST(DataRefusalNameTest, EscapesTheName) {
  try {
    ParseMeasuredData("1 2\n3 y\n", "a\nb.txt", kFirstTwo);
    ADD_FAILURE() << "read";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "a\\nb.txt:2:3: 'y' is not a valid floating point value");
  }
}

}  // namespace
}  // namespace veltrana
