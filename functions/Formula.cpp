// SPDX-License-Identifier: GPL-2.0-or-later
#include "functions/Formula.h"

namespace veltrana {

// The result is const and shared, so copies of the working parameters can hold one compiled
// program without compiling the text again.
std::shared_ptr<const Formula> CompileFormula(std::string_view text, FormulaVariables variables) {
  auto f = std::make_shared<Formula>();
  f->Program = CompileFormulaText(text, variables);
  f->Text = std::string(text);
  f->Variables = variables;
  return f;
}

std::string FormulaListText(const Formula& f) {
  return (f.Variables == FormulaVariables::X ? "Y=" : "Z=") + f.Text;
}

}  // namespace veltrana
