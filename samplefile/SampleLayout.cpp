// SPDX-License-Identifier: GPL-2.0-or-later
#include "samplefile/SampleLayout.h"

#include <cmath>

#include "core/FloatOps.h"

namespace veltrana {

LineCountValue LineCount(Extended quotient) {
  // Round would refuse beyond the 64-bit range.
  if (std::fabs(quotient) < 1e18L) return {static_cast<Extended>(Round(quotient) + 1), true};
  return {quotient + 1, false};
}

}  // namespace veltrana
