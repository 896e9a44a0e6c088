// SPDX-License-Identifier: GPL-2.0-or-later
#include "functions/FormulaFunctions.h"

#include <array>
#include <cmath>

#include "core/Errors.h"

namespace veltrana {

namespace {

Extended Quotient(Extended a, Extended b) {
  if (b == 0) throw FloatZeroDivide();
  return a / b;
}

// min and max give the first argument when the two are equal, so -0 and 0 keep their order.
Extended Smaller(Extended a, Extended b) { return b < a ? b : a; }
Extended Larger(Extended a, Extended b) { return b > a ? b : a; }

using Args = const Extended*;

constexpr std::array kRows = {
    FormulaFunction{"sin", 1, [](Args a) { return std::sin(a[0]); }},
    FormulaFunction{"cos", 1, [](Args a) { return std::cos(a[0]); }},
    FormulaFunction{"tan", 1, [](Args a) { return Quotient(std::sin(a[0]), std::cos(a[0])); }},
    FormulaFunction{"sec", 1, [](Args a) { return Quotient(1, std::cos(a[0])); }},
    FormulaFunction{"exp", 1, [](Args a) { return std::exp(a[0]); }},
    FormulaFunction{"ln", 1, [](Args a) { return a[0] > 0 ? std::log(a[0]) : kFormulaDomainFault; }},
    FormulaFunction{"log10", 1, [](Args a) { return a[0] > 0 ? std::log10(a[0]) : kFormulaDomainFault; }},
    FormulaFunction{"sqrt", 1, [](Args a) { return a[0] >= 0 ? std::sqrt(a[0]) : kFormulaDomainFault; }},
    FormulaFunction{"abs", 1, [](Args a) { return std::fabs(a[0]); }},
    FormulaFunction{"sinh", 1, [](Args a) { return std::sinh(a[0]); }},
    FormulaFunction{"cosh", 1, [](Args a) { return std::cosh(a[0]); }},
    FormulaFunction{"tanh", 1, [](Args a) { return std::tanh(a[0]); }},
    FormulaFunction{"coth", 1, [](Args a) { return Quotient(1, std::tanh(a[0])); }},
    FormulaFunction{"arcsin", 1, [](Args a) { return std::fabs(a[0]) <= 1 ? std::asin(a[0]) : kFormulaDomainFault; }},
    FormulaFunction{"arccos", 1, [](Args a) { return std::fabs(a[0]) <= 1 ? std::acos(a[0]) : kFormulaDomainFault; }},
    FormulaFunction{"arctan", 1, [](Args a) { return std::atan(a[0]); }},
    FormulaFunction{"min", 2, [](Args a) { return Smaller(a[0], a[1]); }},
    FormulaFunction{"max", 2, [](Args a) { return Larger(a[0], a[1]); }},
    // The angle of the point (x, y) = (a[1], a[0]) from -pi to pi, as C's atan2: the origin has
    // none and is given 0 (pi when x is a negative zero), no fault.
    FormulaFunction{"atan2", 2, [](Args a) { return std::atan2(a[0], a[1]); }},
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

std::span<const FormulaFunction> FormulaFunctions() { return kRows; }

int FormulaFunctionRow(std::string_view name) {
  for (std::size_t i = 0; i < kRows.size(); ++i)
    if (SameLetters(name, kRows[i].Name)) return static_cast<int>(i);
  return -1;
}

}  // namespace veltrana
