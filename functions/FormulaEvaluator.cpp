// SPDX-License-Identifier: GPL-2.0-or-later
#include "functions/FormulaEvaluator.h"

#include <cmath>

#include "core/Errors.h"
#include "core/FloatOps.h"

namespace veltrana {

namespace {

Extended Quotient(Extended a, Extended b) {
  if (b == 0) throw FloatZeroDivide();
  return a / b;
}

// x^n by repeated multiplication at extended precision; a negative n takes the reciprocal.
Extended RepeatedPower(Extended a, int n) {
  Extended p = 1;
  for (int i = n < 0 ? -n : n; i > 0; --i) p *= a;
  return n < 0 ? Quotient(1, p) : p;
}

// a^b = e^(b ln a). A negative base has a real power only for a whole exponent. False for a domain
// fault.
bool GeneralPower(Extended a, Extended b, Extended& result) {
  if (a > 0) {
    result = Exp(b * std::log(a));
    return true;
  }
  if (a == 0) {
    if (b < 0) throw FloatZeroDivide();
    result = b == 0 ? 1 : 0;
    return true;
  }
  if (b != std::nearbyint(b)) return false;
  const Extended magnitude = Exp(b * std::log(-a));
  result = std::fmod(b, 2.0L) == 0 ? magnitude : -magnitude;
  return true;
}

// A domain guard. An argument that is no longer finite came from an overflow, which is reported
// as such rather than hidden behind the guard's 0.
bool InDomain(bool inside, Extended argument) {
  if (!std::isfinite(argument)) throw FloatOverflow();
  return inside;
}

}  // namespace

Real6 EvaluateFormula(const FormulaProgram& program, const Coefficients& c, Real6 x, Real6 y) {
  Extended stack[kFormulaMaxStack];
  Extended* next = stack;  // one past the value on top
  const Extended* numbers = program.Numbers.data();
  for (const FormulaInstruction& in : program.Code) {
    switch (in.Op) {
      case FormulaOp::Number: *next++ = numbers[in.Argument]; break;
      case FormulaOp::X: *next++ = x; break;
      case FormulaOp::Y: *next++ = y; break;
      case FormulaOp::Coefficient: *next++ = c[static_cast<std::size_t>(in.Argument)]; break;
      case FormulaOp::Add: next[-2] = next[-2] + next[-1]; --next; break;
      case FormulaOp::Subtract: next[-2] = next[-2] - next[-1]; --next; break;
      case FormulaOp::Multiply: next[-2] = next[-2] * next[-1]; --next; break;
      case FormulaOp::Divide: next[-2] = Quotient(next[-2], next[-1]); --next; break;
      case FormulaOp::Negate: next[-1] = -next[-1]; break;
      case FormulaOp::IntegerPower: next[-1] = RepeatedPower(next[-1], in.Argument); break;
      case FormulaOp::Power:
        if (!InDomain(true, next[-2]) || !InDomain(true, next[-1])) return Real6();
        if (!GeneralPower(next[-2], next[-1], next[-2])) return Real6();
        --next;
        break;
      case FormulaOp::Sin: next[-1] = std::sin(next[-1]); break;
      case FormulaOp::Cos: next[-1] = std::cos(next[-1]); break;
      case FormulaOp::Tan: next[-1] = Quotient(std::sin(next[-1]), std::cos(next[-1])); break;
      case FormulaOp::Sec: next[-1] = Quotient(1, std::cos(next[-1])); break;
      case FormulaOp::Exp: next[-1] = Exp(next[-1]); break;
      case FormulaOp::Ln:
        if (!InDomain(next[-1] > 0, next[-1])) return Real6();
        next[-1] = std::log(next[-1]);
        break;
      case FormulaOp::Log10:
        if (!InDomain(next[-1] > 0, next[-1])) return Real6();
        next[-1] = std::log10(next[-1]);
        break;
      case FormulaOp::Sqrt:
        if (!InDomain(next[-1] >= 0, next[-1])) return Real6();
        next[-1] = std::sqrt(next[-1]);
        break;
      case FormulaOp::Abs: next[-1] = std::fabs(next[-1]); break;
      case FormulaOp::Sinh: next[-1] = std::sinh(next[-1]); break;
      case FormulaOp::Cosh: next[-1] = std::cosh(next[-1]); break;
      case FormulaOp::Tanh: next[-1] = std::tanh(next[-1]); break;
      case FormulaOp::Coth: next[-1] = Quotient(1, std::tanh(next[-1])); break;
      case FormulaOp::Arcsin:
        if (!InDomain(std::fabs(next[-1]) <= 1, next[-1])) return Real6();
        next[-1] = std::asin(next[-1]);
        break;
      case FormulaOp::Arccos:
        if (!InDomain(std::fabs(next[-1]) <= 1, next[-1])) return Real6();
        next[-1] = std::acos(next[-1]);
        break;
      case FormulaOp::Arctan: next[-1] = std::atan(next[-1]); break;
    }
  }
  // Only a value beyond the extended range makes an infinity or, met by another one, a
  // not-a-number: both are the overflow that produced them.
  if (!std::isfinite(next[-1])) throw FloatOverflow();
  return Real6(next[-1]);
}

}  // namespace veltrana
