// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A typed formula compiled to a compact postfix program: one small instruction per step, the
// numbers it names kept aside at extended precision. Evaluating it needs a stack no deeper than
// StackDepth and nothing else, so it allocates nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Real6.h"

namespace veltrana {

namespace formula {
struct Tree;
}

enum class FormulaOp : std::uint8_t {
  Number,       // pushes Numbers[Argument]
  X,            // pushes the abscissa
  Y,            // pushes the ordinate (formulas of two variables only)
  Coefficient,  // pushes coefficient Argument (0 is A, 9 is J)
  Add,
  Subtract,
  Multiply,
  Divide,
  Negate,
  IntegerPower,  // the top raised to the literal Argument by repeated multiplication
  Power,         // a^b as e^(b ln a)
  Function,      // the function of row Argument of FormulaFunctions(), on the top Arity values
};

struct FormulaInstruction {
  FormulaOp Op;
  std::int16_t Argument;
};

// The deepest stack a program may need and the largest literal exponent that is multiplied out.
constexpr int kFormulaMaxStack = 64;
constexpr int kFormulaMaxRepeatedPower = 1000;

struct FormulaProgram {
  std::vector<FormulaInstruction> Code;
  std::vector<Extended> Numbers;
  int StackDepth = 0;
  // The same formula as a tree of nodes (FormulaTree.h), shared by the program's copies.
  std::shared_ptr<const formula::Tree> Tree;
};

}  // namespace veltrana
