// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/KeyFilter.h"

namespace veltrana {

// Sorts characters into kinds and cuts pasted text down to what typing could have entered. A paste
// is first narrowed to one line, then each of its characters is sorted by the same switch that
// serves typed keys, so the two cannot drift apart. Nothing is stored between calls.
TypedKey ClassifyKey(char32_t ch) {
  switch (ch) {
    case kEnterKey:
      return TypedKey::Enter;
    case U',':
    case U'.':
      return TypedKey::Separator;
    case U'-':
    case kBackspaceKey:
    case U'E':
    case U'e':
      return TypedKey::Plain;
    case U'P':
    case U'p':
      return TypedKey::TimesPi;
    case U'X':
    case U'x':
      return TypedKey::StepUp;
    case U'Z':
    case U'z':
      return TypedKey::StepDown;
    default:
      return ch >= U'0' && ch <= U'9' ? TypedKey::Plain : TypedKey::Other;
  }
}

namespace {
bool EndsLine(char32_t ch) {
  return ch == U'\n' || ch == U'\r' || ch == U'\v' || ch == U'\f' || ch == 0x85 || ch == 0x2028 || ch == 0x2029;
}
bool IsBlank(char32_t ch) { return ch == U' ' || ch == U'\t' || ch == 0xa0; }
}  // namespace

// The result is a view into the caller's text, leading blanks included, and must not outlive it.
std::u32string_view FirstFilledLine(std::u32string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    bool filled = false;
    for (; end < text.size() && !EndsLine(text[end]); ++end) filled = filled || !IsBlank(text[end]);
    if (filled) return text.substr(start, end - start);
    // Steps over the line end. In "\r\n12" the "\r" and "\n" each close an empty line, and "12" is
    // returned.
    start = end + 1;
  }
  return {};
}

std::u32string PastedCharacters(std::u32string_view text, char32_t separator) {
  std::u32string kept;
  for (const char32_t ch : FirstFilledLine(text)) {
    const TypedKey key = ClassifyKey(ch);
    if (key == TypedKey::Separator)
      kept += separator;
    else if (key == TypedKey::Plain && ch != kBackspaceKey)
      kept += ch;
  }
  return kept;
}

}  // namespace veltrana
