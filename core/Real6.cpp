// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/Real6.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "core/Errors.h"

namespace veltrana {

Real6 Real6::BeyondRange(double nearest) {
  if (std::isnan(nearest)) throw FloatInvalid();
  // Either side of the range lies far from 1: below 2^-128 the value becomes 0 without an error.
  if (std::fabs(nearest) > 1) throw FloatOverflow();
  return Real6();
}

// Every Real6 is a normal double with the low 13 fraction bits zero, so both directions are a
// rearrangement of bits (FromBytes and ToBytes are inline in the header: every sample passes
// through one of them).
Extended Real6ToExtended(const std::uint8_t b[6]) { return Real6::FromBytes(b).Value(); }

}  // namespace veltrana
