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
  Extended* top = stack - 1;  // the value on top
  const Extended* numbers = program.Numbers.data();
  for (const FormulaInstruction& in : program.Code) {
    switch (in.Op) {
      case FormulaOp::Number: *++top = numbers[in.Argument]; break;
      case FormulaOp::X: *++top = x; break;
      case FormulaOp::Y: *++top = y; break;
      case FormulaOp::Coefficient: *++top = c[static_cast<std::size_t>(in.Argument)]; break;
      case FormulaOp::Add: top[-1] = top[-1] + top[0]; --top; break;
      case FormulaOp::Subtract: top[-1] = top[-1] - top[0]; --top; break;
      case FormulaOp::Multiply: top[-1] = top[-1] * top[0]; --top; break;
      case FormulaOp::Divide: top[-1] = Quotient(top[-1], top[0]); --top; break;
      case FormulaOp::Negate: *top = -*top; break;
      case FormulaOp::IntegerPower: *top = RepeatedPower(*top, in.Argument); break;
      case FormulaOp::Power:
        if (!InDomain(true, top[-1]) || !InDomain(true, top[0])) return Real6();
        if (!GeneralPower(top[-1], top[0], top[-1])) return Real6();
        --top;
        break;
      case FormulaOp::Sin: *top = std::sin(*top); break;
      case FormulaOp::Cos: *top = std::cos(*top); break;
      case FormulaOp::Tan: *top = Quotient(std::sin(*top), std::cos(*top)); break;
      case FormulaOp::Sec: *top = Quotient(1, std::cos(*top)); break;
      case FormulaOp::Exp: *top = Exp(*top); break;
      case FormulaOp::Ln:
        if (!InDomain(*top > 0, *top)) return Real6();
        *top = std::log(*top);
        break;
      case FormulaOp::Log10:
        if (!InDomain(*top > 0, *top)) return Real6();
        *top = std::log10(*top);
        break;
      case FormulaOp::Sqrt:
        if (!InDomain(*top >= 0, *top)) return Real6();
        *top = std::sqrt(*top);
        break;
      case FormulaOp::Abs: *top = std::fabs(*top); break;
      case FormulaOp::Sinh: *top = std::sinh(*top); break;
      case FormulaOp::Cosh: *top = std::cosh(*top); break;
      case FormulaOp::Tanh: *top = std::tanh(*top); break;
      case FormulaOp::Coth: *top = Quotient(1, std::tanh(*top)); break;
      case FormulaOp::Arcsin:
        if (!InDomain(std::fabs(*top) <= 1, *top)) return Real6();
        *top = std::asin(*top);
        break;
      case FormulaOp::Arccos:
        if (!InDomain(std::fabs(*top) <= 1, *top)) return Real6();
        *top = std::acos(*top);
        break;
      case FormulaOp::Arctan: *top = std::atan(*top); break;
    }
  }
  // Only a value beyond the extended range makes an infinity or, met by another one, a
  // not-a-number: both are the overflow that produced them.
  if (!std::isfinite(*top)) throw FloatOverflow();
  return Real6(*top);
}

}  // namespace veltrana
