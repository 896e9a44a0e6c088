#pragma once
// Division by a range length or a step. A zero divisor is a division by zero whatever the
// dividend, so a zero-length range reports "Floating point division by zero" even when 0/0.
#include "core/Errors.h"
#include "core/FloatOps.h"

namespace veltrana {

inline Extended DivideBy(Extended a, Extended b) {
  if (b == 0) throw FloatZeroDivide();
  return Divide(a, b);
}

}  // namespace veltrana
