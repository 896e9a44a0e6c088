// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Typing into a real-number edit box: one list of cases for the logic (typed through the key hook
// of EditRLogic) and for TEditR (typed as key presses under a locale with that separator).
#include <optional>
#include <ostream>

namespace veltrana::test {

struct EditRTypingCase {
  const char* name;
  float lo, hi, del;     // XMin, XMax, XDel
  const char* start;     // the text before typing
  const char* keys;      // \r is Enter, \b Backspace
  char32_t sep;          // the locale's decimal separator
  const char* shown;     // the text afterwards
  std::optional<float> value;  // what a read gives afterwards; none when the text is no number
};

// Names the case in test output instead of dumping its bytes.
inline void PrintTo(const EditRTypingCase& c, std::ostream* os) { *os << c.name; }

inline const EditRTypingCase kEditRTypingCases[] = {
    {"ClampedAbove", -100, 100, 1, "", "250\r", U'.', "100.0000", 100},
    {"ClampedAboveUnderComma", -100, 100, 1, "", "250\r", U',', "100,0000", 100},
    {"ClampedBelow", -100, 100, 1, "", "-250\r", U'.', "-100.0000", -100},
    {"CommaWhereCommaIsSeparator", -100, 100, 1, "", "-7,5\r", U',', "-7,5000", -7.5f},
    {"PointWhereCommaIsSeparator", -100, 100, 1, "", "-7.5\r", U',', "-7,5000", -7.5f},
    {"CommaWherePointIsSeparator", -100, 100, 1, "", "-7,5\r", U'.', "-7.5000", -7.5f},
    {"PointWherePointIsSeparator", -100, 100, 1, "", "-7.5\r", U'.', "-7.5000", -7.5f},
    {"PointInsertsComma", -100, 100, 1, "1", ".", U',', "1,", 1},
    {"PointInsertsCommaBetweenDigits", -100, 100, 1, "", "1.2", U',', "1,2", 1.2f},
    {"PlusAndSpaceDiscarded", -100, 100, 1, "", "1 +2", U'.', "12", 12},
    {"ControlAndOtherCharactersDiscarded", -100, 100, 1, "", "1\t\x1b\x01q#2", U'.', "12", 12},
    {"AllowedCharactersPass", -100, 100, 1, "", "-0123456789Ee", U'.', "-0123456789Ee", std::nullopt},
    {"BackspacePasses", -100, 100, 1, "12", "\b", U'.', "1", 1},
    {"StepUpBlockedNearTheBound", -100, 100, 1, "99.5", "X", U'.', "99.5000", 99.5f},
    {"StepUpReachesTheBound", -100, 100, 1, "99", "x", U'.', "100.0000", 100},
    {"StepDownBlockedAtLowerBound", 0.0001f, 10, 0.01f, "0.0001", "Z", U'.', "0.0001", 0.0001f},
    {"StepDownBlockedAtLowerBoundUnderComma", 0.0001f, 10, 0.01f, "0,0001", "Z", U',', "0,0001", 0.0001f},
    {"StepUpSmallStep", 0.0001f, 10, 0.01f, "0.0001", "X", U'.', "0.0101", 0.0101f},
    {"StepUpSmallStepUnderComma", 0.0001f, 10, 0.01f, "0,0001", "X", U',', "0,0101", 0.0101f},
    {"StepDown", -100, 100, 1, "5,5", "z", U',', "4,5000", 4.5f},
    {"StepStartsFromTheClampedValue", -100, 100, 1, "500", "Z", U'.', "99.0000", 99},
    {"ProductClamped", -100, 100, 1, "40", "P", U'.', "100.0000", 100},
    {"Product", -100, 100, 1, "1", "p", U'.', "3.1416", 3.1416f},
    {"NeverConfiguredReadsZero", 0, 0, 0, "123", "\r", U'.', "0.0000", 0},
    {"NeverConfiguredTypedReadsZero", 0, 0, 0, "", "123\r", U'.', "0.0000", 0},
    {"EmptyClampedIntoBounds", 0.0001f, 10, 0.01f, "", "\r", U'.', "0.0001", 0.0001f},
    {"LowerBoundAboveUpperGivesUpper", 5, 1, 1, "3", "\r", U'.', "1.0000", 1},
    {"DigitsTypedAfterNormalising", -100, 100, 1, "", "2\r3", U'.', "2.00003", 2.00003f},
};

}  // namespace veltrana::test
