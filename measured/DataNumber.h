// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One field of a data file read as a number, whatever the process's locale says: an optional sign,
// digits with at most one decimal mark ('.', or ',' where the file takes a decimal comma) and an
// optional exponent (9.65E0, 1.957000E+00, -0.1, .5, +3, 2.). Infinities, not-a-numbers, hexadecimal
// forms and blanks inside are not numbers; neither is a value beyond the extended range. A value
// below the normal range reads as its subnormal value, or 0.
#include <string_view>

#include "core/Real6.h"

namespace veltrana {

// Whether the field has the form of a number, read or not: the decimal form above whatever its
// range, or a not-a-number, infinity or hexadecimal form. What has none is a word.
bool HasDataNumberForm(std::string_view field, bool decimalComma);

// The field's value in `value`; false (and `value` untouched) when the field is no number.
bool ReadDataNumber(std::string_view field, bool decimalComma, Extended& value);

}  // namespace veltrana
