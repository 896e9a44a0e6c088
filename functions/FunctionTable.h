// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The catalogue: 17 functions of one variable and 8 of two, reached through one constant table.
#include <array>
#include <cstdint>

#include "core/NumberTypes.h"

namespace veltrana {

using CurveFunction = Real6 (*)(const Coefficients& c, Real6 x);
using SurfaceFunction = Real6 (*)(const Coefficients& c, Real6 x, Real6 y);

// Exponentials whose exponent (held as Real6) is below -ExpCutoff are exactly 0 and not evaluated.
constexpr Extended ExpCutoff = 10;

struct FunctionEntry {
  const char* ListText;     // the entry's text in the main window's list, trailing blanks included
  CurveFunction Curve;      // set for entries 1..17
  SurfaceFunction Surface;  // set for entries 18..25
};

constexpr int kCurveCount = 17;
constexpr int kSurfaceCount = 8;

// 0-based: position CurveIndex for curves, 17 + SurfaceIndex for surfaces.
extern const std::array<FunctionEntry, 25> FunctionTable;

// The function at a 0-based position of the curve list (0 to 16) or the surface list (0 to 7), the
// one lookup every caller uses: a position the list does not have is a RefusedError, never a null
// function.
CurveFunction CurveFunctionAt(std::uint8_t curveIndex);
SurfaceFunction SurfaceFunctionAt(std::uint8_t surfaceIndex);

}  // namespace veltrana
