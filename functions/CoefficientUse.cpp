// SPDX-License-Identifier: GPL-2.0-or-later
#include "functions/CoefficientUse.h"

#include <array>

#include "functions/Evaluation.h"
#include "functions/FunctionTable.h"

namespace veltrana {

namespace {

constexpr CoefficientMask kA = 1, kB = 2, kC = 4, kD = 8;
constexpr CoefficientMask kABC = kA | kB | kC, kABCD = kABC | kD;

// Entries 1 to 17 of the curve list; the polynomial's (entry 1) depends on its degree and is worked out apart.
constexpr std::array<CoefficientMask, kCurveCount> kCurves = {
    0, kABC, kA | kB, kA | kB, kA | kB, kA | kB, kABC, kABC, kABC, kABC, kABC, kABC, kABC, kABCD, kABCD, kA | kB, kABC};

// Indexed by the list position counted from 0, so the order here must follow the surface list. The
// last entry reads B and C but not A.
constexpr std::array<CoefficientMask, kSurfaceCount> kSurfaces = {kABC,  kABCD,   kABCD,   kABCD,
                                                                  kABCD, kA | kB, kA | kB, kB | kC};

}  // namespace

CoefficientMask CurveCoefficientsUsed(std::uint8_t curveIndex, const Coefficients& c) {
  // Tested before the table is indexed; a position past the list yields an empty mask.
  if (curveIndex >= kCurveCount) return 0;
  if (curveIndex == 0) {
    // A, B and the next `degree` elements.
    const int degree = eval::Degree(c[0]);
    // Degree saturates to 0..8, so the shift stays within 2 to 10: degree 3 gives 31 (A to E),
    // degree 8 gives 1023, all ten bits.
    return static_cast<CoefficientMask>((1u << (degree + 2)) - 1);
  }
  return kCurves[curveIndex];
}

CoefficientMask SurfaceCoefficientsUsed(std::uint8_t surfaceIndex) {
  return surfaceIndex < kSurfaceCount ? kSurfaces[surfaceIndex] : CoefficientMask(0);
}

// Argument is a coefficient index only under the Coefficient op; for Number it indexes the
// constants, hence the op test first. A letter named twice sets its bit once: A*sin(B*X+C) gives
// 7.
CoefficientMask FormulaCoefficientsUsed(const FormulaProgram& program) {
  CoefficientMask used = 0;
  for (const FormulaInstruction& step : program.Code)
    if (step.Op == FormulaOp::Coefficient && step.Argument >= 0 && step.Argument < 10)
      used = static_cast<CoefficientMask>(used | (1u << step.Argument));
  return used;
}

}  // namespace veltrana
