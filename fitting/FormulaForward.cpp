// SPDX-License-Identifier: GPL-2.0-or-later
#include "fitting/FormulaForward.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "functions/FormulaFunctions.h"
#include "functions/FormulaSteps.h"

namespace veltrana::fit {

namespace {

template <class T>
constexpr bool kForward = !std::is_same_v<T, Extended>;

enum class Slope : std::uint8_t { Sin, Cos, Tan, Sec, Exp, Ln, Log10, Sqrt, Abs, Sinh, Cosh, Tanh, Arcsin, Arccos, Arctan, None };

// The slope of each function row, found by its name once.
const std::vector<Slope>& SlopeRows() {
  static const std::vector<Slope> rows = [] {
    constexpr std::pair<std::string_view, Slope> kNames[] = {
        {"sin", Slope::Sin},       {"cos", Slope::Cos},       {"tan", Slope::Tan},       {"sec", Slope::Sec},
        {"exp", Slope::Exp},       {"ln", Slope::Ln},         {"log10", Slope::Log10},   {"sqrt", Slope::Sqrt},
        {"abs", Slope::Abs},       {"sinh", Slope::Sinh},     {"cosh", Slope::Cosh},     {"tanh", Slope::Tanh},
        {"coth", Slope::Tanh},     {"arcsin", Slope::Arcsin}, {"arccos", Slope::Arccos}, {"arctan", Slope::Arctan}};
    std::vector<Slope> r;
    for (const FormulaFunction& f : FormulaFunctions()) {
      Slope s = Slope::None;
      for (const auto& [name, slope] : kNames)
        if (name == f.Name) s = slope;
      r.push_back(s);
    }
    return r;
  }();
  return rows;
}

// The derivative of a function of one argument a, where the function's value is fa (coth's
// derivative 1 - coth^2 has the form of tanh's).
Extended Slope1(Slope slope, Extended a, Extended fa) {
  switch (slope) {
    case Slope::Sin: return std::cos(a);
    case Slope::Cos: return -std::sin(a);
    case Slope::Tan: return 1 / (std::cos(a) * std::cos(a));
    case Slope::Sec: return fa * std::sin(a) / std::cos(a);
    case Slope::Exp: return fa;
    case Slope::Ln: return 1 / a;
    case Slope::Log10: return 1 / (a * std::numbers::ln10_v<Extended>);
    case Slope::Sqrt: return fa == 0 ? std::numeric_limits<Extended>::infinity() : 0.5L / fa;
    case Slope::Abs: return a > 0 ? 1 : a < 0 ? -1 : 0;
    case Slope::Sinh: return std::cosh(a);
    case Slope::Cosh: return std::sinh(a);
    case Slope::Tanh: return 1 - fa * fa;
    case Slope::Arcsin: return 1 / std::sqrt(1 - a * a);
    case Slope::Arccos: return -1 / std::sqrt(1 - a * a);
    case Slope::Arctan: return 1 / (1 + a * a);
    case Slope::None: break;
  }
  return std::numeric_limits<Extended>::quiet_NaN();  // a function without a derivative: a fault
}

template <int N>
DualN<N> Function2(const FormulaFunction& f, const DualN<N>& a, const DualN<N>& b) {
  const Extended args[2] = {a.v, b.v};
  const Extended value = f.Evaluate(args);
  const std::string_view name = f.Name;
  if (name == "min") return b.v < a.v ? Chain(value, b, 1) : Chain(value, a, 1);
  if (name == "max") return b.v > a.v ? Chain(value, b, 1) : Chain(value, a, 1);
  if (name == "atan2") {
    // The angle of (b, a): d = (b da - a db) / (a^2 + b^2).
    const Extended r2 = a.v * a.v + b.v * b.v;
    if (Constant(a) && Constant(b)) return DualN<N>(value);
    if (r2 == 0) Fault();
    return Chain(value, a, b.v / r2, b, -a.v / r2);
  }
  Fault();
}

template <int N>
DualN<N> Power(const DualN<N>& a, const DualN<N>& b) {
  const Extended value = formula::GeneralPower(a.v, b.v);
  if (!std::isfinite(value)) return DualN<N>(value);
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

// Every value on the stack stays a finite number: a not-a-number is a domain fault, an infinity an
// overflow, as in the formula evaluator. A derivative that is not finite carries through to the
// result, whose check finds it.
inline void Check(Extended v) {
  if (!std::isfinite(v)) Fault();
}
template <int N>
void Check(const DualN<N>& v) {
  if (!std::isfinite(v.v)) Fault();
}

// A sum, difference, product or quotient written over its first operand, with the same steps as
// the operators of Dual.h; `live` tells which operands carry derivatives (a number or X carries
// none), so that the work of the slots goes only to those that do.
template <int N>
void AddTo(DualN<N>& a, bool liveA, const DualN<N>& b, bool liveB) {
  a.v = a.v + b.v;
  if (liveB) {
    if (liveA) {
      for (std::size_t k = 0; k < N; ++k) a.d[k] = a.d[k] + b.d[k];
    } else {
      a.d = b.d;
    }
  }
}
template <int N>
void SubtractFrom(DualN<N>& a, bool liveA, const DualN<N>& b, bool liveB) {
  a.v = a.v - b.v;
  if (liveB) {
    if (liveA) {
      for (std::size_t k = 0; k < N; ++k) a.d[k] = a.d[k] - b.d[k];
    } else {
      for (std::size_t k = 0; k < N; ++k) a.d[k] = -1 * b.d[k];
    }
  }
}
template <int N>
void MultiplyBy(DualN<N>& a, bool liveA, const DualN<N>& b, bool liveB) {
  const Extended av = a.v, bv = b.v;
  a.v = av * bv;
  if (liveA && liveB) {
    for (std::size_t k = 0; k < N; ++k) a.d[k] = bv * a.d[k] + av * b.d[k];
  } else if (liveA) {
    for (std::size_t k = 0; k < N; ++k) a.d[k] = bv * a.d[k];
  } else if (liveB) {
    for (std::size_t k = 0; k < N; ++k) a.d[k] = av * b.d[k];
  }
}
template <int N>
void DivideBy(DualN<N>& a, bool liveA, const DualN<N>& b, bool liveB) {
  if (b.v == 0) Fault();
  const Extended q = a.v / b.v, da = 1 / b.v;
  a.v = q;
  if (liveB) {
    const Extended db = -q / b.v;
    if (liveA) {
      for (std::size_t k = 0; k < N; ++k) a.d[k] = da * a.d[k] + db * b.d[k];
    } else {
      for (std::size_t k = 0; k < N; ++k) a.d[k] = db * b.d[k];
    }
  } else if (liveA) {
    for (std::size_t k = 0; k < N; ++k) a.d[k] = da * a.d[k];
  }
}

// A function of one argument and a whole power, written over the argument; one of an argument
// without derivatives has none.
template <int N>
void FunctionOf(const FormulaFunction& f, Slope slope, DualN<N>& a, bool live) {
  const Extended fa = f.Evaluate(&a.v);
  if (!live || Constant(a)) {
    a = DualN<N>(fa);
    return;
  }
  const Extended da = Slope1(slope, a.v, fa);
  a.v = fa;
  for (std::size_t k = 0; k < N; ++k) a.d[k] = da * a.d[k];
}
template <int N>
void IntegerPowerOf(DualN<N>& a, bool live, int n) {
  const Extended value = formula::RepeatedPower(a.v, n);
  if (!live || Constant(a) || n == 0 || !std::isfinite(value)) {
    a = DualN<N>(value);
    return;
  }
  const Extended da = n * formula::RepeatedPower(a.v, n - 1);
  a.v = value;
  for (std::size_t k = 0; k < N; ++k) a.d[k] = da * a.d[k];
}

// In forward mode, bit k of `live` tells whether coefficient k carries derivatives.
template <class T, class Coefficient>
T Run(const FormulaProgram& program, Coefficient coefficient, Extended x, [[maybe_unused]] unsigned live = 0) {
  std::array<T, kFormulaMaxStack> stack;
  // In forward mode, whether each entry carries derivatives; an entry that does not has all zero.
  std::array<bool, kFormulaMaxStack> carries{};
  T* next = stack.data();
  const Extended* numbers = program.Numbers.data();
  const auto functions = FormulaFunctions();
  const std::vector<Slope>& slopes = SlopeRows();
  try {
    for (const FormulaInstruction& in : program.Code) {
      // The entry of next[k] in `live`.
      [[maybe_unused]] bool* on = carries.data() + (next - stack.data());
      switch (in.Op) {
        case FormulaOp::Number:
          *next++ = T(numbers[in.Argument]);
          if constexpr (kForward<T>) on[0] = false;
          continue;
        case FormulaOp::X:
          *next++ = T(x);
          if constexpr (kForward<T>) on[0] = false;
          continue;
        case FormulaOp::Y: Fault();
        case FormulaOp::Coefficient:
          if constexpr (kForward<T>) {
            // Copied as bytes: the x87 loads and stores of each element cost more.
            std::memcpy(static_cast<void*>(next), &coefficient(in.Argument), sizeof(T));
            on[0] = (live >> in.Argument & 1u) != 0;
          } else {
            *next = coefficient(in.Argument);
          }
          ++next;
          continue;
        case FormulaOp::Add:
          if constexpr (kForward<T>) {
            AddTo(next[-2], on[-2], next[-1], on[-1]);
          } else {
            next[-2] = next[-2] + next[-1];
          }
          if constexpr (kForward<T>) on[-2] = on[-2] || on[-1];
          --next;
          break;
        case FormulaOp::Subtract:
          if constexpr (kForward<T>) {
            SubtractFrom(next[-2], on[-2], next[-1], on[-1]);
          } else {
            next[-2] = next[-2] - next[-1];
          }
          if constexpr (kForward<T>) on[-2] = on[-2] || on[-1];
          --next;
          break;
        case FormulaOp::Multiply:
          if constexpr (kForward<T>) {
            MultiplyBy(next[-2], on[-2], next[-1], on[-1]);
          } else {
            next[-2] = next[-2] * next[-1];
          }
          if constexpr (kForward<T>) on[-2] = on[-2] || on[-1];
          --next;
          break;
        case FormulaOp::Divide:
          if constexpr (kForward<T>) {
            DivideBy(next[-2], on[-2], next[-1], on[-1]);
          } else {
            next[-2] = formula::Quotient(next[-2], next[-1]);
          }
          if constexpr (kForward<T>) on[-2] = on[-2] || on[-1];
          --next;
          break;
        case FormulaOp::Negate:
          if constexpr (kForward<T>) {
            next[-1].v = -next[-1].v;
            if (on[-1])
              for (Extended& g : next[-1].d) g = -1 * g;
          } else {
            next[-1] = -next[-1];
          }
          break;
        case FormulaOp::IntegerPower:
          if constexpr (kForward<T>) {
            IntegerPowerOf(next[-1], on[-1], in.Argument);
          } else {
            next[-1] = formula::RepeatedPower(next[-1], in.Argument);
          }
          break;
        case FormulaOp::Power:
          if constexpr (kForward<T>) {
            next[-2] = Power(next[-2], next[-1]);
          } else {
            next[-2] = formula::GeneralPower(next[-2], next[-1]);
          }
          if constexpr (kForward<T>) on[-2] = on[-2] || on[-1];
          --next;
          break;
        case FormulaOp::Function: {
          const FormulaFunction& f = functions[static_cast<std::size_t>(in.Argument)];
          next -= f.Arity;
          if constexpr (kForward<T>) {
            if (f.Arity == 1) {
              FunctionOf(f, slopes[static_cast<std::size_t>(in.Argument)], next[0], on[-1]);
            } else {
              *next = Function2(f, next[0], next[1]);
            }
          } else {
            *next = f.Evaluate(next);
          }
          if constexpr (kForward<T>) {
            if (f.Arity == 2) on[-2] = on[-2] || on[-1];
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

template <int N>
DualN<N> FormulaDerivatives(const FormulaProgram& program, const DualN<N>* c, Extended x, unsigned live) {
  const DualN<N> r = Run<DualN<N>>(program, [c](int k) -> const DualN<N>& { return c[k]; }, x, live);
  if (!Finite(r)) Fault();
  return r;
}

template Dual FormulaDerivatives(const FormulaProgram&, const Dual*, Extended, unsigned);
template DualN<1> FormulaDerivatives(const FormulaProgram&, const DualN<1>*, Extended, unsigned);
template DualN<2> FormulaDerivatives(const FormulaProgram&, const DualN<2>*, Extended, unsigned);
template DualN<3> FormulaDerivatives(const FormulaProgram&, const DualN<3>*, Extended, unsigned);
template DualN<4> FormulaDerivatives(const FormulaProgram&, const DualN<4>*, Extended, unsigned);
template DualN<5> FormulaDerivatives(const FormulaProgram&, const DualN<5>*, Extended, unsigned);
template DualN<6> FormulaDerivatives(const FormulaProgram&, const DualN<6>*, Extended, unsigned);
template DualN<7> FormulaDerivatives(const FormulaProgram&, const DualN<7>*, Extended, unsigned);
template DualN<8> FormulaDerivatives(const FormulaProgram&, const DualN<8>*, Extended, unsigned);
template DualN<9> FormulaDerivatives(const FormulaProgram&, const DualN<9>*, Extended, unsigned);

}  // namespace veltrana::fit
