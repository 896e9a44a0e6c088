// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/EditRLogic.h"

#include "controls/KeyFilter.h"
#include "controls/NumberText.h"
#include "controls/Stepping.h"

namespace veltrana {

// Keeps a number as the text of a box, with no cached value: a read parses, clamps and rewrites
// the text, and a write clamps and formats it. TypedCharacter sorts a character through
// ClassifyKey, then either hands a character back or changes the text itself and hands back
// nothing.
float ClampValue(float x, float xMin, float xMax) {
  if (xMin > x) x = xMin;
  // A NaN fails both comparisons, so the negated test turns it into xMax.
  if (!(xMax >= x)) x = xMax;
  return x;
}

float EditRLogic::ReadValue(char32_t separator) {
  const float x = ClampValue(ParseNumber(box_.Text(), separator), settings_.XMin, settings_.XMax);
  box_.SetText(FormatNumber(x, settings_.F1, settings_.F2, separator));
  // The result is clamped but not rounded to the text: 0.00001 within the bounds is returned as it
  // is, while the box shows 0.0000 with F2 = 4.
  return x;
}

void EditRLogic::WriteValue(float x, char32_t separator) {
  x = ClampValue(x, settings_.XMin, settings_.XMax);
  box_.SetText(FormatNumber(x, settings_.F1, settings_.F2, separator));
}

std::optional<char32_t> EditRLogic::TypedCharacter(char32_t ch, char32_t separator) {
  switch (ClassifyKey(ch)) {
    case TypedKey::Enter:
      WriteValue(ReadValue(separator), separator);
      return ch;
    case TypedKey::Separator:
      return separator;
    case TypedKey::Plain:
      return ch;
    case TypedKey::TimesPi:
      WriteValue(TimesPi(ReadValue(separator)), separator);
      return std::nullopt;
    case TypedKey::StepUp:
      // The test uses the value as read; the step starts from a second read of the rewritten text.
      if (MayStepUp(ReadValue(separator), settings_))
        WriteValue(SteppedUp(ReadValue(separator), settings_), separator);
      return std::nullopt;
    case TypedKey::StepDown:
      if (MayStepDown(ReadValue(separator), settings_))
        WriteValue(SteppedDown(ReadValue(separator), settings_), separator);
      return std::nullopt;
    case TypedKey::Other:
      break;
  }
  return std::nullopt;
}

}  // namespace veltrana
