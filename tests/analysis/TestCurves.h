// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The curves the search tests run on, and a recorder that logs every argument a search passes to
// its function (and can fail on a chosen call).
#include <cstddef>
#include <vector>

#include "core/Errors.h"
#include "core/NumberTypes.h"
#include "functions/FunctionTable.h"

namespace veltrana::test {

enum class Curve { Polynomial, Sine, Tangent, SignStep };

// A = degree, B the constant term, C·x, D·x², element 4·x³ (the catalogue's polynomial).
inline Coefficients Poly(Extended degree, Extended c0, Extended c1 = 0, Extended c2 = 0, Extended c3 = 0) {
  Coefficients c{};
  c[0] = Real6(degree);
  c[1] = Real6(c0);
  c[2] = Real6(c1);
  c[3] = Real6(c2);
  c[4] = Real6(c3);
  return c;
}
// A·sin(B·x + C) and A·tan(B·x + C) with A = B = 1, C = 0.
inline Coefficients Unit() { return Poly(1, 1); }

// ±1e38 by the sign of x: a jump whose central difference is far beyond the Real6 range.
inline Real6 SignStep(const Coefficients&, Real6 x) { return Real6(x < 0 ? -1e38L : 1e38L); }

inline CurveFunction Pick(Curve curve) {
  switch (curve) {
    case Curve::Polynomial: return FunctionTable[0].Curve;
    case Curve::Sine: return FunctionTable[6].Curve;
    case Curve::Tangent: return FunctionTable[7].Curve;
    case Curve::SignStep: return SignStep;
  }
  return nullptr;
}

// Logs the arguments of every call before passing it on to Target; call number FailAt (counted
// from 1) raises the overflow error instead.
struct Recorder {
  static inline CurveFunction Target = nullptr;
  static inline std::vector<Extended> Calls;
  static inline std::size_t FailAt = 0;

  static void Reset(CurveFunction target, std::size_t failAt = 0) {
    Target = target;
    Calls.clear();
    FailAt = failAt;
  }
  static Real6 Call(const Coefficients& c, Real6 x) {
    Calls.push_back(x);
    if (Calls.size() == FailAt) throw FloatOverflow();
    return Target(c, x);
  }
};

}  // namespace veltrana::test
