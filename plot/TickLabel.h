// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The text of a tick label: fixed-point, right-aligned in a field, a point as decimal separator
// whatever the locale, cut to its first four characters.
#include <string>

#include "core/Real6.h"

namespace veltrana {

constexpr int LabelWidth = 4;
constexpr int LabelDecimals = 1;
constexpr std::size_t kLabelMaxChars = 4;

// The value in fixed-point notation with `decimals` digits (0 to 18), exact halves rounded away
// from zero, a minus sign for every negative value (so -0.04 gives "-0.0"), padded on the left to
// `width` characters.
std::string FixedText(Extended value, int width, int decimals);

// FixedText cut to its first four characters.
std::string TickLabel(Extended value, int width, int decimals);

}  // namespace veltrana
