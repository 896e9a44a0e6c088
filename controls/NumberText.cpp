// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/NumberText.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "core/Errors.h"

namespace veltrana {

namespace {

// Turns typed text into a float and numbers back into text. ParseNumber copies the text piece by
// piece into C notation, and only a completely matched copy reaches strtof_l. FormatNumber widens
// to double and leaves the work to FormatReal, which rounds with to_chars, picks one of three
// layouts from the exponent and adds the sign last. Both directions get the separator's bytes from
// Utf8.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// strtof under a fixed "C" locale: the normalised copy always uses '.', whatever the process's
// LC_NUMERIC says.
locale_t CLocale() {
  // Created on the first call and kept for the life of the process.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  return c;
}

// Splits to_chars' scientific output "d.ddde+XX" into its digits and decimal exponent.
void SplitScientific(std::string_view sci, std::string& digits, int& exponent) {
  // For 1.2345679e+08 the digits are 12345679 and the exponent is 8; atoi accepts the plus sign.
  const std::size_t e = sci.find('e');
  digits.clear();
  for (char c : sci.substr(0, e))
    if (IsDigit(c)) digits += c;
  exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
}

bool ShowsOnlyZeros(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}

}  // namespace

std::string Utf8(char32_t ch) {
  std::string out;
  if (ch < 0x80) {
    out += char(ch);
  } else if (ch < 0x800) {
    // U+066B splits into 0x19 and 0x2B, which gives the bytes 0xD9 0xAB.
    out += char(0xC0 | (ch >> 6));
    out += char(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += char(0xE0 | (ch >> 12));
    out += char(0x80 | ((ch >> 6) & 0x3F));
    out += char(0x80 | (ch & 0x3F));
  } else {
    out += char(0xF0 | (ch >> 18));
    out += char(0x80 | ((ch >> 12) & 0x3F));
    out += char(0x80 | ((ch >> 6) & 0x3F));
    out += char(0x80 | (ch & 0x3F));
  }
  return out;
}

float ParseNumber(std::string_view text, char32_t separator) {
  if (text.empty()) return 0.0f;
  const std::string sep = Utf8(separator);
  const auto fail = [&] { throw ConvertError(std::string(text)); };

  std::string normal;  // the same number in C notation
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (text[i] == '+' || text[i] == '-') normal += text[i++];
  // Counts digits on both sides of the separator, so "5." and ".5" pass while a lone separator or
  // sign fails.
  int digits = 0;
  bool point = false;
  while (i < n) {
    if (IsDigit(text[i])) {
      normal += text[i++];
      ++digits;
    } else if (!point && text.compare(i, sep.size(), sep) == 0) {
      normal += '.';
      i += sep.size();
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) fail();
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    normal += 'e';
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) normal += text[i++];
    int exponentDigits = 0;
    while (i < n && IsDigit(text[i])) {
      normal += text[i++];
      ++exponentDigits;
    }
    if (exponentDigits == 0) fail();
  }
  // Whatever stopped the scan early is still left here: "1.2.3" stops at its second separator and
  // fails.
  if (i != n) fail();

  const float value = strtof_l(normal.c_str(), nullptr, CLocale());
  // The copy holds only digits, signs, a point and an exponent, so an infinity can only come from
  // overflow.
  if (std::isinf(value)) throw FloatOverflow();
  return value;
}

std::string FormatNumber(float value, int significant, int decimals, char32_t separator) {
  return FormatReal(double(value), significant, decimals, separator);
}

std::string FormatReal(double value, int significant, int decimals, char32_t separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // At least one digit keeps the precision significant - 1 from going negative.
  significant = std::max(significant, 1);
  decimals = std::max(decimals, 0);
  const double magnitude = std::fabs(value);
  const std::string sep = Utf8(separator);

  // Rounding to the significant digits first tells how many digits the integer part needs.
  char buf[1200];
  auto end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1).ptr;
  std::string digits;
  int exponent = 0;
  SplitScientific(std::string_view(buf, end - buf), digits, exponent);
  if (magnitude == 0) exponent = 0;

  std::string body;
  // With 8 significant digits, 123456789 has exponent 8 and needs 9 integer digits, so it takes
  // the E form; 12345678 has exponent 7 and does not.
  if (exponent + 1 > significant) {
    for (char c : std::string_view(buf, end - buf)) {
      if (c == '.') body += sep;
      else if (c == 'e') body += 'E';
      else body += c;
    }
  } else if (exponent + 1 + decimals >= significant) {
    // The significant digits end at or before the last decimal: place them, pad with zeros.
    std::string fraction;
    // 1234.5 with 8 and 4 has the digits 12345000 and exponent 3, so it splits into 1234 and 5000.
    if (exponent >= 0) {
      body = digits.substr(0, exponent + 1);
      fraction = digits.substr(exponent + 1);
    } else {
      body = "0";
      // Exponent -3 puts two zeros before the digits, as in 0.0012345678.
      fraction = std::string(-exponent - 1, '0') + digits;
    }
    // The branch condition means the fraction is never longer than decimals here, so resize only
    // adds zeros and cuts no digit.
    fraction.resize(decimals, '0');
    if (decimals > 0) body += sep + fraction;
  } else {
    // The decimals end first: round once, at the last decimal.
    end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, decimals).ptr;
    for (char c : std::string_view(buf, end - buf)) {
      if (c == '.') body += sep;
      else body += c;
    }
  }
  // The sign waits for the finished body: -0.00001 with four decimals gives 0.0000 and stays
  // unsigned.
  if (value < 0 && !ShowsOnlyZeros(body)) body.insert(0, "-");
  return body;
}

}  // namespace veltrana
