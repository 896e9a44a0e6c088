#include "controls/EditRLogic.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "tests/support/FakeControls.h"
#include "core/Errors.h"

namespace veltrana {
namespace {

using test::FakeBox;

struct Box {
  FakeBox text;
  EditRLogic logic{text};
  Box(float lo, float hi, float del) {
    logic.Settings().XMin = lo;
    logic.Settings().XMax = hi;
    logic.Settings().XDel = del;
  }
  // Types each character as the hook lets it through.
  void Type(const std::string& keys, char32_t sep) {
    for (char k : keys)
      if (const auto out = logic.TypedCharacter(char32_t(k), sep)) test::Apply(text.text, *out);
  }
};

struct TypingCase {
  const char* name;
  float lo, hi, del;
  const char* start;
  const char* keys;
  char32_t sep;
  const char* shown;
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class EditRTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(EditRTyping, ShowsTheExpectedText) {
  const TypingCase& c = GetParam();
  Box box(c.lo, c.hi, c.del);
  box.text.text = c.start;
  box.Type(c.keys, c.sep);
  EXPECT_EQ(box.text.text, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditRTyping,
    ::testing::Values(
        TypingCase{"ClampedAbove", -100, 100, 1, "", "250\r", U'.', "100.0000"},
        TypingCase{"ClampedBelow", -100, 100, 1, "", "-250\r", U'.', "-100.0000"},
        TypingCase{"CommaWhereCommaIsSeparator", -100, 100, 1, "", "-7,5\r", U',', "-7,5000"},
        TypingCase{"PointWhereCommaIsSeparator", -100, 100, 1, "", "-7.5\r", U',', "-7,5000"},
        TypingCase{"CommaWherePointIsSeparator", -100, 100, 1, "", "-7,5\r", U'.', "-7.5000"},
        TypingCase{"PointWherePointIsSeparator", -100, 100, 1, "", "-7.5\r", U'.', "-7.5000"},
        TypingCase{"PointInsertsComma", -100, 100, 1, "1", ".", U',', "1,"},
        TypingCase{"PlusAndSpaceDiscarded", -100, 100, 1, "", "1 +2", U'.', "12"},
        TypingCase{"ControlAndOtherCharactersDiscarded", -100, 100, 1, "", "1\t\x1b\x01q#2", U'.', "12"},
        TypingCase{"AllowedCharactersPass", -100, 100, 1, "", "-0123456789Ee", U'.', "-0123456789Ee"},
        TypingCase{"BackspacePasses", -100, 100, 1, "12", "\b", U'.', "1"},
        TypingCase{"StepUpBlockedNearTheBound", -100, 100, 1, "99.5", "X", U'.', "99.5000"},
        TypingCase{"StepUpReachesTheBound", -100, 100, 1, "99", "x", U'.', "100.0000"},
        TypingCase{"StepDownBlockedAtLowerBound", 0.0001f, 10, 0.01f, "0.0001", "Z", U'.', "0.0001"},
        TypingCase{"StepUpSmallStep", 0.0001f, 10, 0.01f, "0.0001", "X", U'.', "0.0101"},
        TypingCase{"StepDown", -100, 100, 1, "5,5", "z", U',', "4,5000"},
        TypingCase{"StepStartsFromTheClampedValue", -100, 100, 1, "500", "Z", U'.', "99.0000"},
        TypingCase{"ProductClamped", -100, 100, 1, "40", "P", U'.', "100.0000"},
        TypingCase{"Product", -100, 100, 1, "1", "p", U'.', "3.1416"},
        TypingCase{"NeverConfiguredReadsZero", 0, 0, 0, "123", "\r", U'.', "0.0000"},
        TypingCase{"EmptyClampedIntoBounds", 0.0001f, 10, 0.01f, "", "\r", U'.', "0.0001"},
        TypingCase{"LowerBoundAboveUpperGivesUpper", 5, 1, 1, "3", "\r", U'.', "1.0000"},
        TypingCase{"DigitsTypedAfterNormalising", -100, 100, 1, "", "2\r3", U'.', "2.00003"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditRLogic, ConstructionKeepsTheDefaults) {
  FakeBox text;
  EditRLogic logic(text);
  EXPECT_EQ(logic.Settings().XMin, 0.0f);
  EXPECT_EQ(logic.Settings().XMax, 0.0f);
  EXPECT_EQ(logic.Settings().XDel, 0.0f);
  EXPECT_EQ(logic.Settings().F1, 8);
  EXPECT_EQ(logic.Settings().F2, 4);
  EXPECT_EQ(logic.ReadValue(U','), 0.0f);
  EXPECT_EQ(text.text, "0,0000");
}

TEST(EditRLogic, ReadClampsAndNormalises) {
  Box box(0.0001f, 10, 0.01f);
  box.text.text = "";
  EXPECT_EQ(box.logic.ReadValue(U'.'), 0.0001f);
  EXPECT_EQ(box.text.text, "0.0001");
  box.text.text = "2.123456";
  EXPECT_EQ(box.logic.ReadValue(U'.'), 2.123456f);  // the typed decimals last for one read
  EXPECT_EQ(box.logic.ReadValue(U'.'), 2.1235f);
}

TEST(EditRLogic, WriteClampsAndFormats) {
  Box box(-100, 100, 1);
  box.logic.WriteValue(-250, U',');
  EXPECT_EQ(box.text.text, "-100,0000");
  box.logic.WriteValue(0.2f, U'.');
  EXPECT_EQ(box.text.text, "0.2000");
}

TEST(EditRLogic, SettingsDoNotTouchTheText) {
  Box box(-100, 100, 1);
  box.text.text = "250";
  box.logic.Settings().XMax = 10;
  box.logic.Settings().F2 = 2;
  EXPECT_EQ(box.text.text, "250");
}

// Enter, P, X and Z on a text that is no number fail and leave the text as typed; the character
// is not passed on.
TEST(EditRLogic, KeysOnTextThatIsNoNumberFail) {
  for (const char* bad : {"-", "E5", "1-2", "1E"})
    for (char key : {'\r', 'P', 'X', 'Z'}) {
      Box box(-100, 100, 1);
      box.text.text = bad;
      try {
        box.logic.TypedCharacter(char32_t(key), U'.');
        ADD_FAILURE() << bad << " with " << key;
      } catch (const ConvertError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("'") + bad + "' is not a valid floating point value");
      }
      EXPECT_EQ(box.text.text, bad);
    }
}

TEST(EditRLogic, TypingIsNotCheckedAsAWhole) {
  Box box(-100, 100, 1);
  box.text.text = "";
  box.Type("1-2", U'.');
  EXPECT_EQ(box.text.text, "1-2");
  EXPECT_THROW(box.logic.ReadValue(U'.'), ConvertError);
}

TEST(EditRLogic, FloatOverflowOnRead) {
  Box box(-100, 100, 1);
  box.text.text = "1E50";
  EXPECT_THROW(box.logic.TypedCharacter(13, U'.'), FloatOverflow);
  EXPECT_EQ(box.text.text, "1E50");
}

}  // namespace
}  // namespace veltrana
