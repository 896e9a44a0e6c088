// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/MessageText.h"

#include <cstdint>

namespace veltrana {

namespace {

// The length of the well-formed UTF-8 character at text[i], or 0 when the byte starts none
// (overlong forms, surrogates and values beyond U+10FFFF are not well-formed).
std::size_t CharacterLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t b0 = byte(i);
  std::size_t n = 0;
  std::uint8_t low = 0x80, high = 0xbf;  // the range of the second byte
  if (b0 >= 0xc2 && b0 <= 0xdf) {
    n = 2;
  } else if (b0 >= 0xe0 && b0 <= 0xef) {
    n = 3;
    if (b0 == 0xe0) low = 0xa0;
    if (b0 == 0xed) high = 0x9f;
  } else if (b0 >= 0xf0 && b0 <= 0xf4) {
    n = 4;
    if (b0 == 0xf0) low = 0x90;
    if (b0 == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
  // C1 controls (U+0080..U+009F) act on terminals as the C0 ones do.
  if (n == 2 && b0 == 0xc2 && byte(i + 1) <= 0x9f) return 0;
  return n;
}

// A C1 control (U+0080..U+009F) starts at text[i]: its two bytes stand for one character.
bool IsC1Control(std::string_view text, std::size_t i) {
  return static_cast<std::uint8_t>(text[i]) == 0xc2 && i + 1 < text.size() &&
         static_cast<std::uint8_t>(text[i + 1]) >= 0x80 && static_cast<std::uint8_t>(text[i + 1]) <= 0x9f;
}

void AppendHex(std::string& out, std::uint8_t b) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[b >> 4];
  out += kDigits[b & 0xf];
}

}  // namespace

std::string EscapeForMessage(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    if (b >= 0x20 && b < 0x7f) {
      out += text[i++];
      continue;
    }
    if (b >= 0x80) {
      if (const std::size_t n = CharacterLength(text, i)) {
        out.append(text.substr(i, n));
        i += n;
        continue;
      }
      if (b == 0xc2 && i + 1 < text.size() && static_cast<std::uint8_t>(text[i + 1]) >= 0x80 &&
          static_cast<std::uint8_t>(text[i + 1]) <= 0x9f) {
        // A C1 control: both of its bytes, so that none of them reaches the terminal.
        AppendHex(out, b);
        AppendHex(out, static_cast<std::uint8_t>(text[i + 1]));
        i += 2;
        continue;
      }
      AppendHex(out, b);
      ++i;
      continue;
    }
    switch (b) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: AppendHex(out, b); break;
    }
    ++i;
  }
  return out;
}

std::string QuotedForMessage(std::string_view text) {
  // Characters are counted as they are shown: a well-formed character, a C1 control's two bytes, or
  // one other byte, each is one, so that the cut never falls inside what is shown as one.
  std::size_t end = 0;
  for (std::size_t shown = 0; end < text.size() && shown < kQuotedCharacters; ++shown) {
    const auto b = static_cast<std::uint8_t>(text[end]);
    const std::size_t n = b >= 0x80 ? CharacterLength(text, end) : 1;
    end += n ? n : IsC1Control(text, end) ? 2 : 1;
  }
  if (end >= text.size()) return "'" + EscapeForMessage(text) + "'";
  return "'" + EscapeForMessage(text.substr(0, end)) + "\xe2\x80\xa6'";
}

}  // namespace veltrana
