// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary bytes as a typed formula, of one variable and of two: compiling either refuses the text
// with a FormulaError or gives a program within its stack limit, which is then evaluated at a few
// points, by its tree and by the plain postfix loop. The evaluation's own errors (a division by
// zero, an overflow) are expected; a difference between the two evaluations, a crash, a hang or a
// sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Errors.h"
#include "functions/FormulaEvaluator.h"
#include "functions/FormulaParser.h"

namespace {

using namespace veltrana;

// The six bytes of the value, or the error's message.
template <typename Call>
std::string Outcome(Call call) {
  try {
    std::uint8_t b[6];
    call().ToBytes(b);
    return std::string(reinterpret_cast<const char*>(b), 6);
  } catch (const MathError& e) {
    return e.what();
  }
}

void Evaluate(const FormulaProgram& program) {
  if (program.StackDepth > kFormulaMaxStack) std::abort();
  const Coefficients c = {Real6(1.5L), Real6(-2.0L), Real6(0.25L), Real6(3.0L), Real6(-1e30L),
                          Real6(1e-30L), Real6(0.0L), Real6(7.0L), Real6(-0.5L), Real6(100.0L)};
  for (const Extended x : {0.0L, -1.0L, 2.5L, 1e38L, -3e-39L}) {
    const Real6 px(x), py(-x / 2);
    if (Outcome([&] { return EvaluateFormula(program, c, px, py); }) !=
        Outcome([&] { return EvaluateFormulaPlain(program, c, px, py); }))
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const FormulaVariables v : {FormulaVariables::X, FormulaVariables::XY}) {
    try {
      Evaluate(CompileFormulaText(text, v));
    } catch (const FormulaError& e) {
      if (e.Column() < 1) std::abort();
    }
  }
  return 0;
}
