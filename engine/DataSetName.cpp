// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/DataSetName.h"

#include <vector>

namespace veltrana {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr const char* kEllipsis = "\xE2\x80\xA6";     // "…"

// The length of the well-formed UTF-8 character at text[i], or 0 when the byte starts none.
std::size_t CharacterLength(const std::string& text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) n = 2;
  else if (b == 0xE0) n = 3, lo = 0xA0;
  else if (b == 0xED) n = 3, hi = 0x9F;  // no surrogates
  else if (b >= 0xE1 && b <= 0xEF) n = 3;
  else if (b == 0xF0) n = 4, lo = 0x90;
  else if (b >= 0xF1 && b <= 0xF3) n = 4;
  else if (b == 0xF4) n = 4, hi = 0x8F;
  else return 0;
  if (i + n > text.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return n;
}

}  // namespace

std::string StoredDataSetName(const std::string& name) {
  // The characters, each with the UTF-16 units it takes.
  std::vector<std::string> characters;
  std::size_t units = 0;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t n = CharacterLength(name, i);
    characters.push_back(n == 0 ? std::string(kReplacement) : name.substr(i, n));
    units += n == 4 ? 2 : 1;
    i += n == 0 ? 1 : n;
  }
  std::string out;
  if (units <= kMaxStoredNameLength) {
    for (const std::string& c : characters) out += c;
    return out;
  }
  std::size_t kept = 0;
  for (const std::string& c : characters) {
    const std::size_t u = c.size() == 4 ? 2 : 1;
    if (kept + u > kMaxStoredNameLength - 1) break;  // room for the "…"
    out += c;
    kept += u;
  }
  return out + kEllipsis;
}

}  // namespace veltrana
