// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a typed character means to the real-number controls. Both the edit box and the grid sort
// the characters alike; only what they do for each kind differs.

namespace veltrana {

constexpr char32_t kEnterKey = 13;
constexpr char32_t kBackspaceKey = 8;

enum class TypedKey {
  Enter,      // 13: normalise the value (the grid also moves on)
  Separator,  // "," or ".": becomes the locale's decimal separator
  Plain,      // "-", Backspace, digits, "E", "e": passed on untouched
  TimesPi,    // "P", "p"
  StepUp,     // "X", "x"
  StepDown,   // "Z", "z"
  Other,      // everything else, control characters included: discarded
};

TypedKey ClassifyKey(char32_t ch);

}  // namespace veltrana
