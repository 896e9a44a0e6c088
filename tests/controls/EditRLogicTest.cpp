// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/EditRLogic.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "tests/controls/EditRTypingCases.h"
#include "tests/support/FakeControls.h"
#include "core/Errors.h"

namespace veltrana {
namespace {

using test::FakeBox;

// Drives EditRLogic against a FakeBox, so no widget is needed. Box joins the two and sets bounds
// and step before any text is handled; its Type sends characters one by one through TypedCharacter
// and applies what comes back, while rewrites such as the one on Enter are made by the logic
// itself. The shared typing cases run through one parameterised test, and the others cover
// defaults, clamping, formatting and errors. The text must be declared before the logic, which is
// built on it.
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

using test::EditRTypingCase;

class EditRTyping : public ::testing::TestWithParam<EditRTypingCase> {};

TEST_P(EditRTyping, ShowsTheExpectedText) {
  const EditRTypingCase& c = GetParam();
  Box box(c.lo, c.hi, c.del);
  box.text.text = c.start;
  box.Type(c.keys, c.sep);
  // Must come before the read, which rewrites the text: "1,2" would already have become "1,2000".
  EXPECT_EQ(box.text.text, c.shown);
  if (c.value)
    EXPECT_EQ(box.logic.ReadValue(c.sep), *c.value);
  else
    EXPECT_THROW(box.logic.ReadValue(c.sep), ConvertError);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditRTyping, ::testing::ValuesIn(test::kEditRTypingCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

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
  // Empty text counts as 0, which lies below XMin, so the read gives the lower bound and writes it
  // back.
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
  // 250 lies outside both the old and the new bounds; they and F2 take effect at the next read or
  // write.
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
  // Each character of "1-2" is allowed by itself; the text is parsed as a whole when it is read.
  box.Type("1-2", U'.');
  EXPECT_EQ(box.text.text, "1-2");
  EXPECT_THROW(box.logic.ReadValue(U'.'), ConvertError);
}

TEST(EditRLogic, FloatOverflowOnRead) {
  Box box(-100, 100, 1);
  box.text.text = "1E50";
  // 1E50 is well formed but beyond the float, so the read fails before it could be clamped to 100.
  EXPECT_THROW(box.logic.TypedCharacter(13, U'.'), FloatOverflow);
  EXPECT_EQ(box.text.text, "1E50");
}

}  // namespace
}  // namespace veltrana
