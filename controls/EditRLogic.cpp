// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/EditRLogic.h"

#include <limits>

#include "controls/KeyFilter.h"
#include "controls/NamedFault.h"
#include "controls/NumberText.h"
#include "controls/Stepping.h"

namespace veltrana {

// Turns the text of a box into a number within its bounds and back, and decides what a typed key
// or a paste may do to it. A read parses, clamps and only then rewrites the text, so a text that
// fails to parse stays as typed. Enter and the letter keys go through that same read and then
// write their result, which keeps the text as the one place the value lives. The paste check
// leaves the box alone and either returns or throws.
float ClampValue(float x, float xMin, float xMax) {
  if (xMin > x) x = xMin;
  // Written as a negation so that a NaN, for which both comparisons are false, also ends up as
  // XMax.
  if (!(xMax >= x)) x = xMax;
  return x;
}

float EditRLogic::ReadValue(char32_t separator) {
  return NamingFaults(box_.Name(), [&] { return Read(separator); });
}

float EditRLogic::Read(char32_t separator) {
  const float x = ClampValue(ParseNumber(box_.Text(), separator), settings_.XMin, settings_.XMax);
  box_.SetText(FormatNumber(x, settings_.F1, settings_.F2, separator));
  return x;
}

void EditRLogic::WriteValue(float x, char32_t separator) {
  x = ClampValue(x, settings_.XMin, settings_.XMax);
  box_.SetText(FormatNumber(x, settings_.F1, settings_.F2, separator));
}

std::optional<char32_t> EditRLogic::TypedCharacter(char32_t ch, char32_t separator) {
  return NamingFaults(box_.Name(), [&] { return Typed(ch, separator); });
}

std::optional<char32_t> EditRLogic::Typed(char32_t ch, char32_t separator) {
  switch (ClassifyKey(ch)) {
    case TypedKey::Enter:
      WriteValue(Read(separator), separator);
      return ch;
    case TypedKey::Separator:
      return separator;
    case TypedKey::Plain:
      return ch;
    case TypedKey::TimesPi:
      // The product is clamped again on writing: with bounds 0 to 10, a 5 becomes 10, not 15.7.
      WriteValue(TimesPi(Read(separator)), separator);
      // The letter has done its work on the value, so it must not reach the text as well.
      return std::nullopt;
    case TypedKey::StepUp:
      // The test uses the value as read; the step starts from a second read of the rewritten text.
      if (MayStepUp(Read(separator), settings_))
        WriteValue(SteppedUp(Read(separator), settings_), separator);
      return std::nullopt;
    case TypedKey::StepDown:
      if (MayStepDown(Read(separator), settings_))
        WriteValue(SteppedDown(Read(separator), settings_), separator);
      return std::nullopt;
    case TypedKey::Other:
      break;
  }
  return std::nullopt;
}

void EditRLogic::CheckPastedText(const std::string& text, char32_t separator) const {
  float x = 0;
  try {
    x = ParseNumber(text, separator);
  } catch (const ConvertError&) {
    return;
  } catch (const FloatOverflow&) {
    // Beyond every float, and so beyond the bounds as well.
    x = text.find('-') == 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  // A number that clamping would change is out of range: with bounds 0 to 10, 12 clamps to 10 and
  // is refused, while 10 itself passes.
  if (ClampValue(x, settings_.XMin, settings_.XMax) == x) return;
  const auto shown = [&](float bound) { return FormatNumber(bound, settings_.F1, settings_.F2, separator); };
  NamingFaults(box_.Name(), [&] {
    throw RefusedError(QuotedForMessage(text) + " is out of range; the box takes " + shown(settings_.XMin) + " to " +
                       shown(settings_.XMax));
  });
}

}  // namespace veltrana
