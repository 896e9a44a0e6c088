// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a typed character means to the real-number controls. Both the edit box and the grid sort
// the characters alike; only what they do for each kind differs.
#include <string>
#include <string_view>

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

// What pasted or dropped text puts into a control: of its first line that is not blank, the
// characters typing would put there as they are, "," and "." as the locale's separator; the letter
// keys and everything else are left out. A box holds one number: the lines after it are not
// run together with it ("1", "2" would give 12).
std::u32string PastedCharacters(std::u32string_view text, char32_t separator);

// The first line of the text that holds more than blanks, without its line end; lines end at
// line feed, carriage return, vertical tab, form feed, U+0085, U+2028 and U+2029.
std::u32string_view FirstFilledLine(std::u32string_view text);

}  // namespace veltrana
