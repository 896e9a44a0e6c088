// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/TickLabel.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace veltrana {

namespace {

using u128 = unsigned __int128;

std::string DigitsOf(u128 n) {
  std::string s;
  do {
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
    n /= 10;
  } while (n != 0);
  return s;
}

// |value| * 10^decimals rounded to an integer, halves away from zero, from the exact binary value.
u128 ScaledMagnitude(Extended magnitude, int decimals) {
  int exp2 = 0;
  const Extended m = std::frexp(magnitude, &exp2);  // magnitude = m * 2^exp2, m in [0.5, 1)
  const auto significand = static_cast<std::uint64_t>(std::ldexp(m, 64));
  const int shift = 64 - exp2;  // magnitude = significand / 2^shift
  u128 scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const u128 product = static_cast<u128>(significand) * scale;  // below 2^128 for decimals <= 18
  if (shift <= 0) return product << -shift;                     // callers keep this in range
  if (shift >= 128) return 0;  // the product is below 2^124, so below half of 2^shift
  const u128 whole = product >> shift;
  const u128 rest = product - (whole << shift);
  const u128 half = static_cast<u128>(1) << (shift - 1);
  return rest >= half ? whole + 1 : whole;
}

}  // namespace

std::string FixedText(Extended value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  std::string text;
  const bool negative = value < 0;
  const Extended magnitude = std::fabs(value);
  if (std::isnan(value) || std::isinf(value)) {
    text = std::isnan(value) ? "NAN" : (negative ? "-INF" : "INF");
  } else if (magnitude < 1e17L) {
    std::string digits = DigitsOf(magnitude == 0 ? 0 : ScaledMagnitude(magnitude, decimals));
    if (digits.size() <= static_cast<std::size_t>(decimals))
      digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    text = (negative ? "-" : "") + digits;
  } else {
    // Eighteen or more integer digits: the C library prints them exactly; only its decimal
    // separator depends on the locale, so it is put back to a point.
    char buffer[6000];
    std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, value);
    text = buffer;
    for (char& ch : text)
      if (ch != '-' && (ch < '0' || ch > '9')) ch = '.';
  }
  if (text.size() < static_cast<std::size_t>(width))
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

std::string TickLabel(Extended value, int width, int decimals) {
  std::string text = FixedText(value, width, decimals);
  if (text.size() > kLabelMaxChars) text.resize(kLabelMaxChars);
  return text;
}

}  // namespace veltrana
