// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Which of the ten coefficients a function of the lists reads, so that a window offering them
// shows those and no others.
#include <cstdint>

#include "core/NumberTypes.h"
#include "functions/FormulaProgram.h"

namespace veltrana {

// Bit i stands for element i of the Coefficients: bit 0 is A, bit 9 is J.
using CoefficientMask = std::uint16_t;

// The catalogue's curve at a list position (0 to 16). The polynomial reads its degree from A and
// then B and as many more as the degree, so what it reads depends on A.
CoefficientMask CurveCoefficientsUsed(std::uint8_t curveIndex, const Coefficients& c);
// The catalogue's surface at a list position (0 to 7).
CoefficientMask SurfaceCoefficientsUsed(std::uint8_t surfaceIndex);
// A typed formula: the letters it names.
CoefficientMask FormulaCoefficientsUsed(const FormulaProgram& program);

}  // namespace veltrana
