// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A typed formula as the lists hold it: the text the user typed and its compiled program.
#include <memory>
#include <string>
#include <string_view>

#include "functions/FormulaParser.h"

namespace veltrana {

struct Formula {
  std::string Text;
  FormulaVariables Variables = FormulaVariables::X;
  FormulaProgram Program;
};

// Compiles the text once; FormulaError when it does not parse.
std::shared_ptr<const Formula> CompileFormula(std::string_view text, FormulaVariables variables);

// The formula's entry in its list: "Y=" and the text for a curve, "Z=" and the text for a surface.
std::string FormulaListText(const Formula& f);

// The formulas the two lists offer before the user types one.
constexpr const char* kDefaultCurveFormula = "A*sin(B*X+C)";
constexpr const char* kDefaultSurfaceFormula = "A*cos(B*X+C*Y+D)";

}  // namespace veltrana
