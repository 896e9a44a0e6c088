// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The named functions of the formula language, one row each: the name the grammar reads, how many
// arguments it takes (separated by commas) and how it is evaluated. A compiled program calls a
// function by its row, so a new function is one row here.
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "core/Letters.h"
#include "core/Real6.h"

namespace veltrana {

// What an evaluation gives for an argument outside the function's domain: the formula is then 0.
inline constexpr Extended kFormulaDomainFault = std::numeric_limits<Extended>::quiet_NaN();

// The value at finite arguments: kFormulaDomainFault outside the domain, an infinity beyond the
// extended range; a division by an exact zero raises FloatZeroDivide.
using FormulaFunction1 = Extended (*)(Extended a);
using FormulaFunction2 = Extended (*)(Extended a, Extended b);

struct FormulaFunction {
  const char* Name;
  int Arity;  // 1 or 2 arguments
  FormulaFunction1 One = nullptr;  // set for 1
  FormulaFunction2 Two = nullptr;  // set for 2
  const char* Arguments = nullptr;  // the arguments' names in the help, for 2

  Extended Evaluate(const Extended* args) const { return Arity == 1 ? One(args[0]) : Two(args[0], args[1]); }
};

constexpr FormulaFunction Function1(const char* name, FormulaFunction1 f) { return {name, 1, f, nullptr}; }
constexpr FormulaFunction Function2(const char* name, FormulaFunction2 f, const char* arguments = "a,b") {
  return {name, 2, nullptr, f, arguments};
}

// Every function, in the order the help lists them.
std::span<const FormulaFunction> FormulaFunctions();

// The functions as the help names them, in that order and separated by blanks: "sin cos ... min(a,b)".
std::string FormulaFunctionList();

// Names of the formula language (functions, constants, coefficients) are read without regard to
// case, by SameLetters (core/Letters.h).

// The row of a name (letters in either case), or -1.
int FormulaFunctionRow(std::string_view name);

}  // namespace veltrana
