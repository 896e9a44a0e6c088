// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The real-number edit box without its toolkit: the text is the value; reading it parses, clamps
// and rewrites the text; typed characters are filtered and the letter keys step the value.
#include <optional>
#include <string>

#include "controls/RealSettings.h"
#include "controls/TextHolder.h"

namespace veltrana {

// Lower bound first, then "not (XMax >= x)": with XMin > XMax the result is XMax.
float ClampValue(float x, float xMin, float xMax);

class EditRLogic {
 public:
  // The box starts with the bounds and the step at 0 and F1 = 8, F2 = 4.
  explicit EditRLogic(TextHolder& box) : box_(box) {}

  RealSettings& Settings() { return settings_; }
  const RealSettings& Settings() const { return settings_; }

  // XVal read: parse (empty is 0), clamp, rewrite the text, return. Throws ConvertError or
  // FloatOverflow, leaving the text as it was; the message starts with the box's name.
  float ReadValue(char32_t separator);
  // XVal written: clamp and rewrite the text.
  void WriteValue(float x, char32_t separator);

  // The key hook: returns the character the control is to receive, or nothing when the character
  // is discarded. Throws when Enter, P, X or Z meet a text that is not a number; the character is
  // then lost as well.
  std::optional<char32_t> TypedCharacter(char32_t ch, char32_t separator);

  // What a paste would leave in the box, before it is let in: a number outside the bounds is
  // refused with a RefusedError that names the box and its range, where a read would clamp it
  // without a word. A text that is no number yet passes, as it would when typed.
  void CheckPastedText(const std::string& text, char32_t separator) const;

 private:
  float Read(char32_t separator);
  std::optional<char32_t> Typed(char32_t ch, char32_t separator);

  TextHolder& box_;
  RealSettings settings_;
};

}  // namespace veltrana
