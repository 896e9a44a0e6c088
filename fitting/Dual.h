// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Forward-mode derivatives: a value at extended precision together with its derivatives by N
// coefficients (N the number varied, so that no work goes to the others). A fault of the model (a
// value outside a function's domain, a division by zero, an overflow) throws ModelFault, which the
// model's evaluation turns into its false.
#include <array>
#include <cmath>
#include <cstddef>
#include <exception>

#include "core/Real6.h"

namespace veltrana::fit {

class ModelFault : public std::exception {
 public:
  const char* what() const noexcept override { return "Model fault"; }
};

[[noreturn]] inline void Fault() { throw ModelFault(); }

template <int N>
struct DualN {
  Extended v;
  std::array<Extended, N> d;

  // Left unset, so that an evaluation's stack costs nothing to set up.
  DualN() = default;
  DualN(Extended value) : v(value), d{} {}  // a constant: every derivative 0
  static DualN Variable(Extended value, int slot) {
    DualN r(value);
    r.d[static_cast<std::size_t>(slot)] = 1;
    return r;
  }
};

// The derivatives of every coefficient: the catalogue's rows, which are short, use this width.
using Dual = DualN<10>;

// value with derivatives da * a' (+ db * b').
template <int N>
DualN<N> Chain(Extended value, const DualN<N>& a, Extended da) {
  DualN<N> r;
  r.v = value;
  for (std::size_t k = 0; k < N; ++k) r.d[k] = da * a.d[k];
  return r;
}
template <int N>
DualN<N> Chain(Extended value, const DualN<N>& a, Extended da, const DualN<N>& b, Extended db) {
  DualN<N> r;
  r.v = value;
  for (std::size_t k = 0; k < N; ++k) r.d[k] = da * a.d[k] + db * b.d[k];
  return r;
}

template <int N>
DualN<N> operator+(const DualN<N>& a, const DualN<N>& b) {
  DualN<N> r;
  r.v = a.v + b.v;
  for (std::size_t k = 0; k < N; ++k) r.d[k] = a.d[k] + b.d[k];
  return r;
}
template <int N>
DualN<N> operator-(const DualN<N>& a, const DualN<N>& b) {
  DualN<N> r;
  r.v = a.v - b.v;
  for (std::size_t k = 0; k < N; ++k) r.d[k] = a.d[k] - b.d[k];
  return r;
}
template <int N>
DualN<N> operator-(const DualN<N>& a) {
  return Chain(-a.v, a, -1);
}
template <int N>
DualN<N> operator*(const DualN<N>& a, const DualN<N>& b) {
  return Chain(a.v * b.v, a, b.v, b, a.v);
}
template <int N>
DualN<N> operator/(const DualN<N>& a, const DualN<N>& b) {
  if (b.v == 0) Fault();
  const Extended q = a.v / b.v;
  return Chain(q, a, 1 / b.v, b, -q / b.v);
}

// With a plain number on either side.
template <int N>
DualN<N> operator+(const DualN<N>& a, Extended b) {
  DualN<N> r = a;
  r.v += b;
  return r;
}
template <int N>
DualN<N> operator+(Extended a, const DualN<N>& b) {
  return b + a;
}
template <int N>
DualN<N> operator-(const DualN<N>& a, Extended b) {
  return a + -b;
}
template <int N>
DualN<N> operator-(Extended a, const DualN<N>& b) {
  return -b + a;
}
template <int N>
DualN<N> operator*(const DualN<N>& a, Extended b) {
  return Chain(a.v * b, a, b);
}
template <int N>
DualN<N> operator*(Extended a, const DualN<N>& b) {
  return b * a;
}
template <int N>
DualN<N> operator/(const DualN<N>& a, Extended b) {
  if (b == 0) Fault();
  return Chain(a.v / b, a, 1 / b);
}

template <int N>
DualN<N> Exp(const DualN<N>& a) {
  const Extended e = std::exp(a.v);
  if (!std::isfinite(e)) Fault();
  return Chain(e, a, e);
}
template <int N>
DualN<N> Ln(const DualN<N>& a) {
  if (!(a.v > 0)) Fault();
  return Chain(std::log(a.v), a, 1 / a.v);
}
template <int N>
DualN<N> Sin(const DualN<N>& a) {
  return Chain(std::sin(a.v), a, std::cos(a.v));
}
template <int N>
DualN<N> Cos(const DualN<N>& a) {
  return Chain(std::cos(a.v), a, -std::sin(a.v));
}
template <int N>
DualN<N> Sinh(const DualN<N>& a) {
  return Chain(std::sinh(a.v), a, std::cosh(a.v));
}
template <int N>
DualN<N> Cosh(const DualN<N>& a) {
  return Chain(std::cosh(a.v), a, std::sinh(a.v));
}
template <int N>
DualN<N> Tanh(const DualN<N>& a) {
  const Extended t = std::tanh(a.v);
  return Chain(t, a, 1 - t * t);
}

// Whether a value and all its derivatives are finite numbers.
template <int N>
bool Finite(const DualN<N>& a) {
  if (!std::isfinite(a.v)) return false;
  for (Extended g : a.d)
    if (!std::isfinite(g)) return false;
  return true;
}

// Whether no derivative is set.
template <int N>
bool Constant(const DualN<N>& a) {
  for (Extended g : a.d)
    if (g != 0) return false;
  return true;
}

}  // namespace veltrana::fit
