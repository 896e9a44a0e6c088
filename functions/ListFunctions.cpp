// SPDX-License-Identifier: GPL-2.0-or-later
#include "functions/ListFunctions.h"

#include <string>

namespace veltrana {

// Anything but the formula's position goes to the catalogue's lookup, which refuses a position the
// list does not have (the formula's own among them when there is no formula).
CurveEvaluator CurveAt(std::uint8_t index, const std::shared_ptr<const Formula>& formula) {
  if (index == kCurveFormulaIndex && formula) return CurveEvaluator(formula);
  return CurveFunctionAt(index);
}

SurfaceEvaluator SurfaceAt(std::uint8_t index, const std::shared_ptr<const Formula>& formula) {
  if (index == kSurfaceFormulaIndex && formula) return SurfaceEvaluator(formula);
  return SurfaceFunctionAt(index);
}

std::string CurveListText(std::uint8_t index, const Formula* formula) {
  if (index == kCurveFormulaIndex && formula) return FormulaListText(*formula);
  CurveFunctionAt(index);
  return FunctionTable[index].ListText;
}

std::string SurfaceListText(std::uint8_t index, const Formula* formula) {
  if (index == kSurfaceFormulaIndex && formula) return FormulaListText(*formula);
  SurfaceFunctionAt(index);
  return FunctionTable[static_cast<std::size_t>(kCurveCount + index)].ListText;
}

}  // namespace veltrana
