// SPDX-License-Identifier: GPL-2.0-or-later
#include "functions/FunctionTable.h"

#include <string>

#include "core/Errors.h"

#include "functions/CurveFunctions.h"
#include "functions/SurfaceFunctions.h"

namespace veltrana {

// Constant-initialised, so the table is ready before any other static initialiser runs.
constinit const std::array<FunctionEntry, 25> FunctionTable = {{
    {"Y=A-degr P(X)", PolynomialCurve, nullptr},
    {"Y=AX^(B/C)", RationalPowerCurve, nullptr},
    {"Y=Aexp(BX)", ExpCurve, nullptr},
    {"Y=Aexp(BX^2)  ", ExpSquareCurve, nullptr},
    {"Y=Aln(BX)  ", LnCurve, nullptr},
    {"Y=Aln(BX^2) ", LnSquareCurve, nullptr},
    {"Y=Asin(BX+C) ", SinCurve, nullptr},
    {"Y=Atg(BX+C) ", TanCurve, nullptr},
    {"Y=Asec(BX+C) ", SecCurve, nullptr},
    {"Y=Ash(BX+C)  ", SinhCurve, nullptr},
    {"Y=Ach(BX+C) ", CoshCurve, nullptr},
    {"Y=Ath(BX+C) ", TanhCurve, nullptr},
    {"Y=Acth(BX+C)", CothCurve, nullptr},
    {"Y=Ae(DX)sin(BX+C)", DampedSinCurve, nullptr},
    {"Y=A(X^D)sin(BX+C)", PowerSinCurve, nullptr},
    {"Gauss function ", GaussCurve, nullptr},
    {"Padd   function", PaddCurve, nullptr},
    {"F=A+BX+CY", nullptr, PlaneSurface},
    {"F=Acos(BX)+Ccos(DY)", nullptr, CosSumSurface},
    {"F=Acos(BX+CY+D)", nullptr, CosWaveSurface},
    {"F=Aexp(BX)+Cexp(DY)", nullptr, ExpSumSurface},
    {"F=Aexp(BX+CY+D)", nullptr, ExpPlaneSurface},
    {"F=(X/A)^2+(Y/B)^2", nullptr, ParaboloidSurface},
    {"F=(X/A)^2-(Y/B)^2", nullptr, SaddleSurface},
    {"Padd  function", nullptr, PaddSurface},
}};

namespace {
// Never returns, so the lookups can go straight on to the table. The position is reported as
// received, counted from 0 within its own list and not within the whole table.
[[noreturn]] void RefusePosition(std::uint8_t index, const char* kind) {
  throw RefusedError("There is no function of " + std::string(kind) + " at list position " + std::to_string(index));
}
}  // namespace

CurveFunction CurveFunctionAt(std::uint8_t curveIndex) {
  // The index is unsigned, so one upper bound is enough. Position 16 is the last curve; 17 would
  // reach the first surface entry, whose Curve is null, and is refused.
  if (curveIndex >= kCurveCount) RefusePosition(curveIndex, "one variable");
  return FunctionTable[curveIndex].Curve;
}

SurfaceFunction SurfaceFunctionAt(std::uint8_t surfaceIndex) {
  if (surfaceIndex >= kSurfaceCount) RefusePosition(surfaceIndex, "two variables");
  // Surfaces follow the curves in the table, so their positions are shifted by 17: 0 reads entry
  // 17, the plane, and 7 reads entry 24, the last. Testing the position before the shift keeps the
  // access inside the array.
  return FunctionTable[static_cast<std::size_t>(kCurveCount + surfaceIndex)].Surface;
}

}  // namespace veltrana
