// SPDX-License-Identifier: GPL-2.0-or-later
#include "functions/FormulaEvaluator.h"

#include <cmath>

#include "core/Errors.h"
#include "functions/FormulaFunctions.h"
#include "functions/FormulaSteps.h"

namespace veltrana {

// Runs the postfix code on a local array: operands are pushed, each operator replaces the values
// it consumes with its result, and the last one left becomes the Real6. Nothing here checks the
// array's bounds; the parser refuses formulas needing more than kFormulaMaxStack pending values.
// EvaluateFormula falls back to this loop when a program has no tree.
Real6 EvaluateFormulaPlain(const FormulaProgram& program, const Coefficients& c, Real6 x, Real6 y) {
  Extended stack[kFormulaMaxStack];
  Extended* next = stack;  // one past the value on top
  const Extended* numbers = program.Numbers.data();
  const auto functions = FormulaFunctions();
  for (const FormulaInstruction& in : program.Code) {
    switch (in.Op) {
      // Pushes leave by continue, skipping the finiteness check that follows an operation.
      case FormulaOp::Number: *next++ = numbers[in.Argument]; continue;
      case FormulaOp::X: *next++ = x; continue;
      case FormulaOp::Y: *next++ = y; continue;
      case FormulaOp::Coefficient: *next++ = c[static_cast<std::size_t>(in.Argument)]; continue;
      case FormulaOp::Add: next[-2] = next[-2] + next[-1]; --next; break;
      case FormulaOp::Subtract: next[-2] = next[-2] - next[-1]; --next; break;
      case FormulaOp::Multiply: next[-2] = next[-2] * next[-1]; --next; break;
      case FormulaOp::Divide: next[-2] = formula::Quotient(next[-2], next[-1]); --next; break;
      case FormulaOp::Negate: next[-1] = -next[-1]; break;
      case FormulaOp::IntegerPower: next[-1] = formula::RepeatedPower(next[-1], in.Argument); break;
      case FormulaOp::Power: next[-2] = formula::GeneralPower(next[-2], next[-1]); --next; break;
      case FormulaOp::Function: {
        const FormulaFunction& f = functions[static_cast<std::size_t>(in.Argument)];
        // Now next points at the first argument: atan2(1, 2) reads 1 and 2 from here, and its
        // result overwrites the 1.
        next -= f.Arity;
        *next = f.Evaluate(next);
        ++next;
        break;
      }
    }
    // Every value on the stack is finite: a not-a-number is a domain fault, an infinity the
    // overflow of this very operation.
    if (!std::isfinite(next[-1])) {
      // Returning at once lets the first fault decide: ln(-1)+1/0 gives 0 and never reaches the
      // division.
      if (std::isnan(next[-1])) return Real6();
      throw FloatOverflow();
    }
  }
  return Real6(next[-1]);
}

}  // namespace veltrana
