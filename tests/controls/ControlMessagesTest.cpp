// SPDX-License-Identifier: GPL-2.0-or-later
// What the user reads when a box or a cell holds no number, a paste would leave one out of the
// box's range, or several lines are pasted: the run time's words, with the name of the box or
// cell in front, so that of many boxes the one to mend is known.
#include <gtest/gtest.h>

#include <string>

#include "controls/EditRLogic.h"
#include "controls/KeyFilter.h"
#include "controls/StringGridRLogic.h"
#include "core/Errors.h"
#include "tests/support/FakeControls.h"

namespace veltrana {
namespace {

using test::FakeBox;
using test::FakeGrid;

constexpr char32_t kRead = 0;  // no key: the window reads the value

enum class Kind { Convert, Overflow };

// Runs `act` and gives its error's message, checking that the kind stays the run time's.
template <class Act>
std::string MessageOf(Act act, Kind kind) {
  try {
    act();
  } catch (const ConvertError& e) {
    EXPECT_EQ(kind, Kind::Convert) << e.what();
    return e.what();
  } catch (const FloatOverflow& e) {
    EXPECT_EQ(kind, Kind::Overflow) << e.what();
    return e.what();
  }
  ADD_FAILURE() << "nothing was thrown";
  return {};
}

struct BoxFaultCase {
  const char* name;
  const char* box;  // the box's name; empty for a box without one
  const char* text;
  char32_t key;
  Kind kind;
  const char* message;
};

const BoxFaultCase kBoxFaults[] = {
    {"MinReadE", "MIN", "e", kRead, Kind::Convert, "MIN: 'e' is not a valid floating point value"},
    {"XErrorEnterMinus", "X-Error", "-", 13, Kind::Convert, "X-Error: '-' is not a valid floating point value"},
    {"ValueXTimesPi", "Value X", "1-2", U'p', Kind::Convert, "Value X: '1-2' is not a valid floating point value"},
    {"SectionZStepUp", "Section Z", "E5", U'X', Kind::Convert, "Section Z: 'E5' is not a valid floating point value"},
    {"YDelStepDown", "Y del", "1E", U'z', Kind::Convert, "Y del: '1E' is not a valid floating point value"},
    {"MaxOverflow", "MAX", "1E50", kRead, Kind::Overflow, "MAX: Floating point overflow"},
    {"DialogBox", "Min value", "1,5", kRead, Kind::Convert, "Min value: '1,5' is not a valid floating point value"},
    {"NoName", "", "e", kRead, Kind::Convert, "'e' is not a valid floating point value"},
};

class BoxFault : public ::testing::TestWithParam<BoxFaultCase> {};

TEST_P(BoxFault, NamesTheBoxAndKeepsTheText) {
  const BoxFaultCase& c = GetParam();
  FakeBox box;
  box.name = c.box;
  box.text = c.text;
  EditRLogic logic(box);
  logic.Settings() = {-100, 100, 1, 8, 4};
  const std::string message = MessageOf(
      [&] {
        if (c.key == kRead)
          logic.ReadValue(U'.');
        else
          logic.TypedCharacter(c.key, U'.');
      },
      c.kind);
  EXPECT_EQ(message, c.message);
  EXPECT_EQ(box.text, c.text);
  // The same fault says the same words the next time: the name is not put in front twice.
  EXPECT_EQ(MessageOf([&] { logic.ReadValue(U'.'); }, c.kind), c.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxFault, ::testing::ValuesIn(kBoxFaults),
                         [](const auto& instance) { return std::string(instance.param.name); });

struct CellFaultCase {
  const char* name;
  int row;  // the cell read, or the current cell a key is typed in
  const char* text;
  char32_t key;
  Kind kind;
  const char* message;
};

const CellFaultCase kCellFaults[] = {
    {"ReadB", 1, "e", kRead, Kind::Convert, "Coefficients B: 'e' is not a valid floating point value"},
    {"ReadLoneMinus", 2, "-", kRead, Kind::Convert, "Coefficients C: '-' is not a valid floating point value"},
    {"DigitAfterExponent", 0, "1E", U'5', Kind::Convert, "Coefficients A: '1E' is not a valid floating point value"},
    {"BackspaceAfterExponent", 6, "1E", 8, Kind::Convert, "Coefficients G: '1E' is not a valid floating point value"},
    {"EnterOverflow", 9, "1E50", 13, Kind::Overflow, "Coefficients J: Floating point overflow"},
    {"TimesPiOverflow", 4, "3E38", U'P', Kind::Overflow, "Coefficients E: Floating point overflow"},
    {"RowWithoutName", 3, "e", kRead, Kind::Convert, "'e' is not a valid floating point value"},
};

class CellFault : public ::testing::TestWithParam<CellFaultCase> {};

TEST_P(CellFault, NamesTheCellAndKeepsTheText) {
  const CellFaultCase& c = GetParam();
  FakeGrid grid(1, 10);
  for (const char* letter : {"A", "B", "C", "", "E", "F", "G", "H", "I", "J"})
    grid.names.push_back(*letter ? std::string("Coefficients ") + letter : std::string());
  // Every other cell holds no number either: the message is about the cell read or typed in.
  for (std::string& cell : grid.cells) cell = "x";
  grid.cells[c.row] = c.text;
  grid.row = c.row;
  StringGridRLogic logic(grid);
  const std::string message = MessageOf(
      [&] {
        if (c.key == kRead)
          logic.GetCellValue(0, c.row, U'.');
        else
          logic.TypedCharacter(c.key, U'.');
      },
      c.kind);
  EXPECT_EQ(message, c.message);
  EXPECT_EQ(grid.cells[c.row], c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, CellFault, ::testing::ValuesIn(kCellFaults),
                         [](const auto& instance) { return std::string(instance.param.name); });

struct PastedValueCase {
  const char* name;
  const char* box;
  float lo, hi;
  const char* text;  // what the box would hold after the paste
  char32_t sep;
  const char* message;  // empty: the paste is let in
};

const PastedValueCase kPastedValues[] = {
    {"AboveMax", "MIN", -100, 100, "250", U'.', "MIN: '250' is out of range; the box takes -100.0000 to 100.0000"},
    {"BelowMin", "X max", -100, 100, "-100.5", U'.',
     "X max: '-100.5' is out of range; the box takes -100.0000 to 100.0000"},
    {"ZeroStep", "X del", 0.0001f, 10, "0", U',', "X del: '0' is out of range; the box takes 0,0001 to 10,0000"},
    {"NegativeTolerance", "X-Error", 0.0001f, 10, "-1e-3", U'.',
     "X-Error: '-1e-3' is out of range; the box takes 0.0001 to 10.0000"},
    {"BeyondFloat", "MAX", -100, 100, "1E50", U'.', "MAX: '1E50' is out of range; the box takes -100.0000 to 100.0000"},
    {"BelowFloat", "MAX", -100, 100, "-1E50", U'.', "MAX: '-1E50' is out of range; the box takes -100.0000 to 100.0000"},
    {"NoName", "", -100, 100, "250", U'.', "'250' is out of range; the box takes -100.0000 to 100.0000"},
    {"Bound", "X-Error", 0.0001f, 10, "10", U'.', ""},
    {"Inside", "MIN", -100, 100, "-7,5", U',', ""},
    {"NoNumberYet", "MIN", -100, 100, "250-", U'.', ""},
    {"OtherSeparator", "MIN", -100, 100, "250.5", U',', ""},
};

class PastedValue : public ::testing::TestWithParam<PastedValueCase> {};

TEST_P(PastedValue, OutOfRangeIsSaidNotClamped) {
  const PastedValueCase& c = GetParam();
  FakeBox box;
  box.name = c.box;
  box.text = "4";
  EditRLogic logic(box);
  logic.Settings().XMin = c.lo;
  logic.Settings().XMax = c.hi;
  if (*c.message == '\0') {
    EXPECT_NO_THROW(logic.CheckPastedText(c.text, c.sep));
  } else {
    try {
      logic.CheckPastedText(c.text, c.sep);
      ADD_FAILURE() << "let in";
    } catch (const RefusedError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  EXPECT_EQ(box.text, "4");  // the check changes nothing
}

INSTANTIATE_TEST_SUITE_P(Cases, PastedValue, ::testing::ValuesIn(kPastedValues),
                         [](const auto& instance) { return std::string(instance.param.name); });

struct PastedLinesCase {
  const char* name;
  std::u32string pasted;
  char32_t sep;
  std::u32string kept;
};

const PastedLinesCase kPastedLines[] = {
    {"TwoLines", U"1\n2", U'.', U"1"},
    {"CrLf", U"1,5\r\n2,5\r\n", U'.', U"1.5"},
    {"CarriageReturn", U"3\r4", U',', U"3"},
    {"LeadingEmptyLines", U"\n\r\n 7\n8", U'.', U"7"},
    {"LeadingBlankLine", U" \t\n-9", U'.', U"-9"},
    {"LineSeparator", U"5\u20286", U'.', U"5"},
    {"ParagraphSeparator", U"5\u20296", U'.', U"5"},
    {"NextLine", U"5\u00856", U'.', U"5"},
    {"FormFeed", U"1\f2", U'.', U"1"},
    {"VerticalTab", U"1\v2", U'.', U"1"},
    {"FirstLineWithoutDigits", U"abc\n5", U'.', U""},
    {"OneLine", U" 1a2,5\t", U'.', U"12.5"},
    {"OnlyLineEnds", U"\n\r\n", U'.', U""},
};

class PastedLines : public ::testing::TestWithParam<PastedLinesCase> {};

TEST_P(PastedLines, OnlyTheFirstLineComesIn) {
  const PastedLinesCase& c = GetParam();
  EXPECT_TRUE(PastedCharacters(c.pasted, c.sep) == c.kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, PastedLines, ::testing::ValuesIn(kPastedLines),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace veltrana
