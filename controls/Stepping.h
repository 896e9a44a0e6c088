// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The arithmetic of the letter keys, shared by the edit box and the grid: bound tests in extended
// precision, results rounded to the 4-byte float.
#include "controls/RealSettings.h"

namespace veltrana {

// "X" may step: v <= XMax - XDel, the difference taken in extended precision.
bool MayStepUp(float v, const RealSettings& s);
// "Z" may step: v >= XMin + XDel, the sum taken in extended precision.
bool MayStepDown(float v, const RealSettings& s);

// v + XDel, v - XDel and v * pi, each rounded to the float; FloatOverflow beyond its range.
float SteppedUp(float v, const RealSettings& s);
float SteppedDown(float v, const RealSettings& s);
float TimesPi(float v);

}  // namespace veltrana
