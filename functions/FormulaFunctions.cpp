// SPDX-License-Identifier: GPL-2.0-or-later
#include "functions/FormulaFunctions.h"

#include <array>
#include <cmath>

#include "core/Errors.h"
#include "core/FloatOps.h"

namespace veltrana {

namespace {

Extended Quotient(Extended a, Extended b) {
  if (b == 0) throw FloatZeroDivide();
  return a / b;
}

// min and max give the first argument when the two are equal, so -0 and 0 keep their order.
Extended Smaller(Extended a, Extended b) { return b < a ? b : a; }
Extended Larger(Extended a, Extended b) { return b > a ? b : a; }

using E = Extended;

constexpr std::array kRows = {
    Function1("sin", [](E a) { return std::sin(a); }),
    Function1("cos", [](E a) { return std::cos(a); }),
    Function1("tan", [](E a) { return Quotient(std::sin(a), std::cos(a)); }),
    Function1("sec", [](E a) { return Quotient(1, std::cos(a)); }),
    // Far below the extended range the library's e^a is +0, reached by its slow path that reports
    // the underflow, which nothing here reads: the same +0 is given at once.
    Function1("exp", [](E a) { return a < kExpZeroBelow ? E(0) : std::exp(a); }),
    Function1("ln", [](E a) { return a > 0 ? std::log(a) : kFormulaDomainFault; }),
    Function1("log10", [](E a) { return a > 0 ? std::log10(a) : kFormulaDomainFault; }),
    Function1("sqrt", [](E a) { return a >= 0 ? std::sqrt(a) : kFormulaDomainFault; }),
    Function1("abs", [](E a) { return std::fabs(a); }),
    Function1("sinh", [](E a) { return std::sinh(a); }),
    Function1("cosh", [](E a) { return std::cosh(a); }),
    Function1("tanh", [](E a) { return std::tanh(a); }),
    Function1("coth", [](E a) { return Quotient(1, std::tanh(a)); }),
    Function1("arcsin", [](E a) { return std::fabs(a) <= 1 ? std::asin(a) : kFormulaDomainFault; }),
    Function1("arccos", [](E a) { return std::fabs(a) <= 1 ? std::acos(a) : kFormulaDomainFault; }),
    Function1("arctan", [](E a) { return std::atan(a); }),
    Function2("min", [](E a, E b) { return Smaller(a, b); }),
    Function2("max", [](E a, E b) { return Larger(a, b); }),
    // The angle of the point (x, y) = (b, a) from -pi to pi, as C's atan2: the origin has none and
    // is given 0 (pi when x is a negative zero), no fault.
    Function2("atan2", [](E a, E b) { return std::atan2(a, b); }, "y,x"),
};

}  // namespace

std::span<const FormulaFunction> FormulaFunctions() { return kRows; }

std::string FormulaFunctionList() {
  std::string list;
  for (const FormulaFunction& f : kRows) {
    if (!list.empty()) list += ' ';
    list += f.Name;
    if (f.Arity == 2) list += std::string("(") + f.Arguments + ")";
  }
  return list;
}

int FormulaFunctionRow(std::string_view name) {
  for (std::size_t i = 0; i < kRows.size(); ++i)
    if (SameLetters(name, kRows[i].Name)) return static_cast<int>(i);
  return -1;
}

}  // namespace veltrana
