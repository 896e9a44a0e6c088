// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Forward-mode derivatives: a value at extended precision together with its derivatives by the ten
// coefficients. A fault of the model (a value outside a function's domain, a division by zero, an
// overflow) throws ModelFault, which the model's evaluation turns into its false.
#include <array>
#include <cmath>
#include <exception>

#include "core/Real6.h"

namespace veltrana::fit {

class ModelFault : public std::exception {
 public:
  const char* what() const noexcept override { return "Model fault"; }
};

[[noreturn]] inline void Fault() { throw ModelFault(); }

struct Dual {
  Extended v = 0;
  std::array<Extended, 10> d{};

  Dual() = default;
  Dual(Extended value) : v(value) {}  // a constant: every derivative 0
  static Dual Variable(Extended value, int index) {
    Dual r(value);
    r.d[static_cast<std::size_t>(index)] = 1;
    return r;
  }
};

// r = a * f + b * g on the derivatives, the value set apart.
inline Dual Chain(Extended value, const Dual& a, Extended da) {
  Dual r(value);
  for (std::size_t k = 0; k < 10; ++k) r.d[k] = da * a.d[k];
  return r;
}
inline Dual Chain(Extended value, const Dual& a, Extended da, const Dual& b, Extended db) {
  Dual r(value);
  for (std::size_t k = 0; k < 10; ++k) r.d[k] = da * a.d[k] + db * b.d[k];
  return r;
}

inline Dual operator+(const Dual& a, const Dual& b) { return Chain(a.v + b.v, a, 1, b, 1); }
inline Dual operator-(const Dual& a, const Dual& b) { return Chain(a.v - b.v, a, 1, b, -1); }
inline Dual operator-(const Dual& a) { return Chain(-a.v, a, -1); }
inline Dual operator*(const Dual& a, const Dual& b) { return Chain(a.v * b.v, a, b.v, b, a.v); }
inline Dual operator/(const Dual& a, const Dual& b) {
  if (b.v == 0) Fault();
  const Extended q = a.v / b.v;
  return Chain(q, a, 1 / b.v, b, -q / b.v);
}

inline Dual Exp(const Dual& a) {
  const Extended e = std::exp(a.v);
  return Chain(e, a, e);
}
inline Dual Ln(const Dual& a) {
  if (!(a.v > 0)) Fault();
  return Chain(std::log(a.v), a, 1 / a.v);
}
inline Dual Sin(const Dual& a) { return Chain(std::sin(a.v), a, std::cos(a.v)); }
inline Dual Cos(const Dual& a) { return Chain(std::cos(a.v), a, -std::sin(a.v)); }
inline Dual Sinh(const Dual& a) { return Chain(std::sinh(a.v), a, std::cosh(a.v)); }
inline Dual Cosh(const Dual& a) { return Chain(std::cosh(a.v), a, std::sinh(a.v)); }
inline Dual Tanh(const Dual& a) {
  const Extended t = std::tanh(a.v);
  return Chain(t, a, 1 - t * t);
}

// Whether a value and all its derivatives are finite numbers.
inline bool Finite(const Dual& a) {
  if (!std::isfinite(a.v)) return false;
  for (Extended g : a.d)
    if (!std::isfinite(g)) return false;
  return true;
}

}  // namespace veltrana::fit
