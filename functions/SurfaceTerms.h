// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The six surfaces whose value joins a term of X alone with a term of Y alone, each as its two
// terms and the step that joins them, in exactly the extended-precision operations of its formula.
// The surface functions are built from these, and so is the evaluation a row at a time, where each
// X term is computed once per row and each Y term once per column: both give the same bits.
#include <cmath>

#include "core/FloatOps.h"
#include "core/NumberTypes.h"
#include "functions/Evaluation.h"
#include "functions/FunctionTable.h"

namespace veltrana::terms {

// (B X + A) + C Y
struct Plane {
  explicit Plane(const Coefficients& c) : a(c[0]), b(c[1]), cy(c[2]) {}
  Extended OfX(Real6 x) const { return b * x + a; }
  Extended OfY(Real6 y) const { return cy * y; }
  Real6 Value(Extended tx, Extended ty) const { return eval::Hold(tx + ty); }
  Real6 a, b, cy;
};

// A cos(B X) + C cos(D Y)
struct CosSum {
  explicit CosSum(const Coefficients& c) : a(c[0]), b(c[1]), cy(c[2]), d(c[3]) {}
  Extended OfX(Real6 x) const { return a * std::cos(b * x); }
  Extended OfY(Real6 y) const { return cy * std::cos(d * y); }
  Real6 Value(Extended tx, Extended ty) const { return eval::Hold(tx + ty); }
  Real6 a, b, cy, d;
};

// e1 + e2: e1 = A e^t1 with t1 = B X, e2 = C e^t2 with t2 = D Y, each held and cut off on its own.
struct ExpSum {
  explicit ExpSum(const Coefficients& c) : a(c[0]), b(c[1]), cy(c[2]), d(c[3]) {}
  static Real6 Term(Real6 factor, Real6 rate, Real6 u) {
    const Real6 t = eval::Hold(rate * u);
    return t < -ExpCutoff ? Real6() : eval::Hold(factor * Exp(t));
  }
  Real6 OfX(Real6 x) const { return Term(a, b, x); }
  Real6 OfY(Real6 y) const { return Term(cy, d, y); }
  Real6 Value(Real6 e1, Real6 e2) const { return eval::Hold(e1 + static_cast<Extended>(e2)); }
  Real6 a, b, cy, d;
};

// A divisor of the quadric surfaces: a coefficient of magnitude below 0.001 (held as a Real6)
// stands for 1, so a zero coefficient is no fault.
inline Extended DivisorOf(Real6 coefficient) {
  static const Real6 bound(0.001L);
  return std::fabs(static_cast<Extended>(coefficient)) < bound ? 1.0L : static_cast<Extended>(coefficient);
}

// (X/a)^2 + (Y/b)^2, or with `minus` (X/a)^2 - (Y/b)^2
template <bool minus>
struct Quadric {
  explicit Quadric(const Coefficients& c) : a(DivisorOf(c[0])), b(DivisorOf(c[1])) {}
  Extended OfX(Real6 x) const {
    const Extended u = x / a;
    return u * u;
  }
  Extended OfY(Real6 y) const {
    const Extended v = y / b;
    return v * v;
  }
  Real6 Value(Extended uu, Extended vv) const { return eval::Hold(minus ? uu - vv : uu + vv); }
  Extended a, b;
};
using Paraboloid = Quadric<false>;
using Saddle = Quadric<true>;

// Y / (1 + B e^t) with t = C / X held, 0 when X or Y is at most 0.001. The X guard comes first,
// then the Y guard, and only then are t and the exponential formed (they may fail).
struct Padd {
  struct XTerm {
    bool zero = true;  // X <= 0.001
    Extended denominator = 0;
  };
  struct YTerm {
    bool zero = true;  // Y <= 0.001
    Real6 y;
  };
  explicit Padd(const Coefficients& c) : b(c[1]), cx(c[2]) {}
  static bool Guarded(Real6 u) { return u <= 0.001L; }
  XTerm OfX(Real6 x) const {
    if (Guarded(x)) return {};
    const Real6 t = eval::Hold(cx / x);
    const Real6 e = t < -ExpCutoff ? Real6() : eval::Hold(b * Exp(t));
    return {false, e + 1.0L};
  }
  YTerm OfY(Real6 y) const { return {Guarded(y), y}; }
  // A takes no part: the dividend is Y.
  Real6 Value(const XTerm& tx, const YTerm& ty) const {
    if (tx.zero || ty.zero) return Real6();
    return eval::Hold(Divide(ty.y, tx.denominator));
  }
  Real6 b, cx;
};

}  // namespace veltrana::terms
