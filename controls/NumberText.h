// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The number text of the real-number controls: reading a typed text as a 4-byte float and writing
// a float back in the fixed display form. The decimal separator is the user's, passed in; nothing
// here depends on the C locale of the process.
#include <string>
#include <string_view>

namespace veltrana {

// Empty text is 0. Otherwise the whole text must be: optional sign, digits with at most one
// decimal separator (at least one digit in all), optional exponent "E"/"e" with optional sign and
// digits. Throws ConvertError(text) for anything else and FloatOverflow beyond the float range;
// values too small for a float quietly become 0 (or a subnormal).
float ParseNumber(std::string_view text, char32_t separator);

// Rounds to `significant` digits and writes exactly `decimals` digits after the separator, with
// a leading "-" for negative values (not for a text that shows only zeros). When the integer part
// needs more than `significant` digits the form is d.ddd...E+XX: `significant` digits in the
// mantissa, then "E", the exponent's sign and at least two digits (1.2345679E+08).
std::string FormatNumber(float value, int significant, int decimals, char32_t separator);
// The same for a value held in more than single precision (the results of the analysis).
std::string FormatReal(double value, int significant, int decimals, char32_t separator);

// The UTF-8 form of one character, so that separators outside ASCII work too.
std::string Utf8(char32_t ch);

}  // namespace veltrana
