// SPDX-License-Identifier: GPL-2.0-or-later
#include "measured/DataNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace veltrana {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Past an exponent that starts with one of `marks` ("eE" or "pP") at i, if there is one: false
// when the mark has no digits after it.
bool SkipExponent(std::string_view t, std::size_t& i, const char* marks) {
  if (i >= t.size() || (t[i] != marks[0] && t[i] != marks[1])) return true;
  ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  return digits != 0;
}

// Whether the whole field has a number's form; `mark` is where its decimal mark stands (npos when
// it has none).
bool HasNumberForm(std::string_view t, bool decimalComma, std::size_t& mark) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  mark = std::string_view::npos;
  if (i < t.size() && (t[i] == '.' || (decimalComma && t[i] == ','))) {
    mark = i++;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0 || !SkipExponent(t, i, "eE")) return false;
  return i == t.size();
}

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool StartsWithWord(std::string_view t, std::string_view lower) {
  if (t.size() < lower.size()) return false;
  for (std::size_t i = 0; i < lower.size(); ++i)
    if ((t[i] | 0x20) != lower[i]) return false;
  return true;
}

// The forms a number takes elsewhere that a data file does not: nan, nan(...), inf, infinity and
// hexadecimal ones (0x1.8p3), each with an optional sign.
bool HasForeignNumberForm(std::string_view t) {
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
  if (StartsWithWord(t, "nan")) return t.size() == 3 || (t[3] == '(' && t.back() == ')');
  if (StartsWithWord(t, "infinity")) return t.size() == 8;
  if (StartsWithWord(t, "inf")) return t.size() == 3;
  if (!StartsWithWord(t, "0x")) return false;
  std::size_t i = 2, digits = 0;
  while (i < t.size() && IsHexDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.')
    for (++i; i < t.size() && IsHexDigit(t[i]); ++i) ++digits;
  if (digits == 0 || !SkipExponent(t, i, "pP")) return false;
  return i == t.size();
}

// A value the normal range cannot hold, read by the C library in the C locale: HUGE_VALL beyond the
// largest, else its subnormal value rounded to nearest, or 0.
Extended OutsideNormalRange(std::string_view digits) {
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const std::string text(digits);
  return ::strtold_l(text.c_str(), nullptr, c);
}

}  // namespace

bool HasDataNumberForm(std::string_view field, bool decimalComma) {
  std::size_t mark = 0;
  return HasNumberForm(field, decimalComma, mark) || HasForeignNumberForm(field);
}

bool ReadDataNumber(std::string_view field, bool decimalComma, Extended& value) {
  std::size_t mark = 0;
  if (!HasNumberForm(field, decimalComma, mark)) return false;
  // from_chars takes neither a plus sign nor a decimal comma: those few fields are read from a copy.
  std::string copy;
  std::string_view text = field;
  if (text.front() == '+' || (mark != std::string_view::npos && text[mark] == ',')) {
    copy.assign(field);
    if (mark != std::string_view::npos) copy[mark] = '.';
    if (copy.front() == '+') copy.erase(0, 1);
    text = copy;
  }
  Extended v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    v = OutsideNormalRange(text);
    if (std::isinf(v)) return false;
  } else if (ec != std::errc() || end != text.data() + text.size()) {
    return false;
  }
  value = v;
  return true;
}

}  // namespace veltrana
