// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the files of each picture extension begin with, from the formats' own definitions: the
// reference a test checks a written file against, whatever the program's table says.
#include <string>
#include <string_view>

namespace veltrana::test {

// "" for an extension of no picture format known here.
inline std::string PictureMagic(std::string_view extension) {
  std::string lower(extension);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  static const struct {
    const char* extension;
    std::string start;
  } kMagic[] = {
      {"png", std::string("\x89PNG\r\n\x1a\n", 8)}, {"bmp", "BM"},
      {"svg", "<?xml"},                             {"pdf", "%PDF-"},
      {"ico", std::string("\0\0\1\0", 4)},          {"jpg", "\xFF\xD8\xFF"},
      {"jpeg", "\xFF\xD8\xFF"},                     {"emf", std::string("\1\0\0\0", 4)},
      {"wmf", std::string("\xD7\xCD\xC6\x9A", 4)},
  };
  for (const auto& m : kMagic)
    if (lower == m.extension) return m.start;
  return {};
}

}  // namespace veltrana::test
