#include "functions/ListFunctions.h"

#include <string>

#include "core/Errors.h"

namespace veltrana {

namespace {
[[noreturn]] void NoFunction(std::uint8_t index, const char* kind) {
  throw RefusedError("There is no function of " + std::string(kind) + " at list position " + std::to_string(index));
}
}  // namespace

CurveEvaluator CurveAt(std::uint8_t index, const std::shared_ptr<const Formula>& formula) {
  if (index < kCurveCount) return CurveFunctionAt(index);
  if (index == kCurveFormulaIndex && formula) return CurveEvaluator(formula);
  NoFunction(index, "one variable");
}

SurfaceEvaluator SurfaceAt(std::uint8_t index, const std::shared_ptr<const Formula>& formula) {
  if (index < kSurfaceCount) return SurfaceFunctionAt(index);
  if (index == kSurfaceFormulaIndex && formula) return SurfaceEvaluator(formula);
  NoFunction(index, "two variables");
}

std::string CurveListText(std::uint8_t index, const Formula* formula) {
  if (index < kCurveCount) return FunctionTable[index].ListText;
  if (index == kCurveFormulaIndex && formula) return FormulaListText(*formula);
  NoFunction(index, "one variable");
}

std::string SurfaceListText(std::uint8_t index, const Formula* formula) {
  if (index < kSurfaceCount) return FunctionTable[kCurveCount + index].ListText;
  if (index == kSurfaceFormulaIndex && formula) return FormulaListText(*formula);
  NoFunction(index, "two variables");
}

}  // namespace veltrana
