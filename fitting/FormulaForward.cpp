// SPDX-License-Identifier: GPL-2.0-or-later
#include "fitting/FormulaForward.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "core/Errors.h"
#include "functions/FormulaFunctions.h"
#include "functions/FormulaSteps.h"

namespace veltrana::fit {

namespace {

bool Constant(const Dual& a) {
  return std::all_of(a.d.begin(), a.d.end(), [](Extended g) { return g == 0; });
}

// The derivative of a function row by its one argument a, where the function's value is fa.
Extended Slope1(std::string_view name, Extended a, Extended fa) {
  if (name == "sin") return std::cos(a);
  if (name == "cos") return -std::sin(a);
  if (name == "tan") return 1 / (std::cos(a) * std::cos(a));
  if (name == "sec") return fa * std::sin(a) / std::cos(a);
  if (name == "exp") return fa;
  if (name == "ln") return 1 / a;
  if (name == "log10") return 1 / (a * std::numbers::ln10_v<Extended>);
  if (name == "sqrt") return fa == 0 ? std::numeric_limits<Extended>::infinity() : 0.5L / fa;
  if (name == "abs") return a > 0 ? 1 : a < 0 ? -1 : 0;
  if (name == "sinh") return std::cosh(a);
  if (name == "cosh") return std::sinh(a);
  if (name == "tanh" || name == "coth") return 1 - fa * fa;
  if (name == "arcsin") return 1 / std::sqrt(1 - a * a);
  if (name == "arccos") return -1 / std::sqrt(1 - a * a);
  if (name == "arctan") return 1 / (1 + a * a);
  return std::numeric_limits<Extended>::quiet_NaN();  // a function without a derivative: a fault
}

Dual Function1(const FormulaFunction& f, const Dual& a) {
  const Extended fa = f.Evaluate(&a.v);
  if (Constant(a)) return Dual(fa);
  return Chain(fa, a, Slope1(f.Name, a.v, fa));
}

Dual Function2(const FormulaFunction& f, const Dual& a, const Dual& b) {
  const Extended args[2] = {a.v, b.v};
  const Extended value = f.Evaluate(args);
  const std::string_view name = f.Name;
  if (name == "min") return b.v < a.v ? Chain(value, b, 1) : Chain(value, a, 1);
  if (name == "max") return b.v > a.v ? Chain(value, b, 1) : Chain(value, a, 1);
  if (name == "atan2") {
    // The angle of (b, a): d = (b da - a db) / (a^2 + b^2).
    const Extended r2 = a.v * a.v + b.v * b.v;
    if (Constant(a) && Constant(b)) return Dual(value);
    if (r2 == 0) Fault();
    return Chain(value, a, b.v / r2, b, -a.v / r2);
  }
  Fault();
}

Dual Power(const Dual& a, const Dual& b) {
  const Extended value = formula::GeneralPower(a.v, b.v);
  if (!std::isfinite(value)) return Dual(value);
  Extended da = 0, db = 0;
  if (!Constant(a)) {
    if (b.v == 0) {
      da = 0;
    } else {
      da = b.v * formula::GeneralPower(a.v, b.v - 1);
    }
  }
  if (!Constant(b)) {
    if (a.v > 0) {
      db = value * std::log(a.v);
    } else if (a.v == 0 && b.v > 0) {
      db = 0;
    } else {
      Fault();  // no real power on either side of a whole exponent
    }
  }
  return Chain(value, a, da, b, db);
}

Dual IntegerPower(const Dual& a, int n) {
  const Extended value = formula::RepeatedPower(a.v, n);
  if (Constant(a) || n == 0 || !std::isfinite(value)) return Dual(value);
  return Chain(value, a, n * formula::RepeatedPower(a.v, n - 1));
}

// Every stack entry stays a finite number: a not-a-number is a domain fault, an infinity an
// overflow, as in the formula evaluator.
inline void Check(Extended v) {
  if (!std::isfinite(v)) Fault();
}
inline void Check(const Dual& v) {
  if (!Finite(v)) Fault();
}

template <class T, class Coefficient>
T Run(const FormulaProgram& program, Coefficient coefficient, Extended x) {
  std::array<T, kFormulaMaxStack> stack;
  T* next = stack.data();
  const Extended* numbers = program.Numbers.data();
  const auto functions = FormulaFunctions();
  try {
    for (const FormulaInstruction& in : program.Code) {
      switch (in.Op) {
        case FormulaOp::Number: *next++ = T(numbers[in.Argument]); continue;
        case FormulaOp::X: *next++ = T(x); continue;
        case FormulaOp::Y: Fault();
        case FormulaOp::Coefficient: *next++ = coefficient(in.Argument); continue;
        case FormulaOp::Add: next[-2] = next[-2] + next[-1]; --next; break;
        case FormulaOp::Subtract: next[-2] = next[-2] - next[-1]; --next; break;
        case FormulaOp::Multiply: next[-2] = next[-2] * next[-1]; --next; break;
        case FormulaOp::Divide:
          if constexpr (std::is_same_v<T, Dual>) {
            next[-2] = next[-2] / next[-1];
          } else {
            next[-2] = formula::Quotient(next[-2], next[-1]);
          }
          --next;
          break;
        case FormulaOp::Negate: next[-1] = -next[-1]; break;
        case FormulaOp::IntegerPower:
          if constexpr (std::is_same_v<T, Dual>) {
            next[-1] = IntegerPower(next[-1], in.Argument);
          } else {
            next[-1] = formula::RepeatedPower(next[-1], in.Argument);
          }
          break;
        case FormulaOp::Power:
          if constexpr (std::is_same_v<T, Dual>) {
            next[-2] = Power(next[-2], next[-1]);
          } else {
            next[-2] = formula::GeneralPower(next[-2], next[-1]);
          }
          --next;
          break;
        case FormulaOp::Function: {
          const FormulaFunction& f = functions[static_cast<std::size_t>(in.Argument)];
          next -= f.Arity;
          if constexpr (std::is_same_v<T, Dual>) {
            *next = f.Arity == 1 ? Function1(f, next[0]) : Function2(f, next[0], next[1]);
          } else {
            *next = f.Evaluate(next);
          }
          ++next;
          break;
        }
      }
      Check(next[-1]);
    }
  } catch (const MathError&) {
    Fault();  // a division by zero inside a step
  }
  return next[-1];
}

}  // namespace

Extended FormulaValue(const FormulaProgram& program, const Extended* c, Extended x) {
  return Run<Extended>(program, [c](int k) { return c[k]; }, x);
}

Dual FormulaDerivatives(const FormulaProgram& program, const Dual* c, Extended x) {
  return Run<Dual>(program, [c](int k) { return c[k]; }, x);
}

}  // namespace veltrana::fit
