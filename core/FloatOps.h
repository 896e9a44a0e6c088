// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Extended-precision operations that raise the floating-point unit's errors where plain C++ would
// quietly give an infinity or a not-a-number.
#include <cstdint>

#include "core/Real6.h"

namespace veltrana {

// a / b; FloatZeroDivide for a non-zero a over 0, FloatInvalid for 0/0.
Extended Divide(Extended a, Extended b);
// Division by a range length or a step. A zero divisor is a division by zero whatever the
// dividend, so a zero-length range reports "Floating point division by zero" even when 0/0.
Extended DivideBy(Extended a, Extended b);
// e^s; FloatOverflow beyond the extended range.
Extended Exp(Extended s);
// Below this e^s lies under half the smallest extended denormal (2^-16446 is e^-11399.5), so it
// rounds to +0.
constexpr Extended kExpZeroBelow = -11500;
// Rounds to the nearest integer, halves to even; FloatInvalid outside the 64-bit integer range.
std::int64_t Round(Extended v);
// Throws FloatOverflow for an infinity and FloatInvalid for a not-a-number; returns v otherwise.
Extended CheckFinite(Extended v);

}  // namespace veltrana
