// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Letters compared without regard to case, in ASCII alone and whatever the locale: the names of
// the formula language and the extensions of picture files are read so.
#include <cstddef>
#include <string_view>

namespace veltrana {

constexpr char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether two names are the same letters in either case.
constexpr bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerLetter(a[i]) != LowerLetter(b[i])) return false;
  return true;
}

}  // namespace veltrana
