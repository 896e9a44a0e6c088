// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/FloatOps.h"

#include <cmath>

#include "core/Errors.h"

namespace veltrana {

Extended Divide(Extended a, Extended b) {
  if (b == 0) {
    if (a == 0 || std::isnan(a)) throw FloatInvalid();
    throw FloatZeroDivide();
  }
  return CheckFinite(a / b);
}

Extended DivideBy(Extended a, Extended b) {
  if (b == 0) throw FloatZeroDivide();
  return Divide(a, b);
}

Extended Exp(Extended s) {
  // Far below the extended range e^s is +0, as the library gives it; asked for it, the library
  // takes its slow path that reports the underflow, which nothing here reads.
  if (s < kExpZeroBelow) return 0;
  return CheckFinite(std::exp(s));
}

std::int64_t Round(Extended v) {
  // 2^63 bounds what a 64-bit integer holds; beyond it the unit reports an invalid operation.
  if (std::isnan(v) || !(std::fabs(v) < 9223372036854775808.0L)) throw FloatInvalid();
  return static_cast<std::int64_t>(std::rint(v));  // default mode: to nearest, ties to even
}

Extended CheckFinite(Extended v) {
  if (std::isnan(v)) throw FloatInvalid();
  if (std::isinf(v)) throw FloatOverflow();
  return v;
}

}  // namespace veltrana
