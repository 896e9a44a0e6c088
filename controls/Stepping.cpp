// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/Stepping.h"

#include <cmath>
#include <numbers>

#include "core/Errors.h"
#include "core/Real6.h"

namespace veltrana {

namespace {
// Rounds to the float the way the FPU does, raising its overflow: from 2^128 - 2^103 on (halfway
// past the largest float) the rounded result would be infinite.
float ToFloat(Extended v) {
  constexpr Extended kOverflowAt = 0x1p128L - 0x1p103L;
  if (!(std::fabs(v) < kOverflowAt)) throw FloatOverflow();
  return float(v);
}
}  // namespace

bool MayStepUp(float v, const RealSettings& s) { return Extended(v) <= Extended(s.XMax) - Extended(s.XDel); }

bool MayStepDown(float v, const RealSettings& s) { return Extended(v) >= Extended(s.XMin) + Extended(s.XDel); }

float SteppedUp(float v, const RealSettings& s) { return ToFloat(Extended(v) + Extended(s.XDel)); }

float SteppedDown(float v, const RealSettings& s) { return ToFloat(Extended(v) - Extended(s.XDel)); }

float TimesPi(float v) { return ToFloat(Extended(v) * std::numbers::pi_v<Extended>); }

}  // namespace veltrana
