// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Sine, cosine and tangent of the catalogue with the argument reduced by pi/2 here, in extended
// precision with a three-part constant, instead of by the library's general reduction: each gives
// exactly the Real6 the library's own sinl/cosl give after the same hold. Where the fast value lies
// too close to a Real6 rounding boundary to be sure of it, or the argument is beyond the bound of
// the reduction, the library path itself is taken. docs/trig-reduction.md holds the proof.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/Real6.h"

namespace veltrana {

// |u| up to which the reduction is proven: 2^29.
constexpr Extended kReductionBound = 0x1p29L;

// An argument reduced by pi/2: u = Q * pi/2 + R, up to the reduction's error; Q is an integer,
// Quadrant its value modulo 4.
struct ReducedArgument {
  Extended R = 0;
  Extended Q = 0;
  unsigned Quadrant = 0;
};

namespace trig {

// pi/2 = P1 + P2 + P3 + d, |d| < 2^-141: P1 and P2 have 35 significant bits, so q P1 and q P2 are
// exact for |q| < 2^29; P3 is the next 64 bits.
constexpr Extended kP1 = 0xc90fdaa220000000p-63L;
constexpr Extended kP2 = 0xb4611a6260000000p-102L;
constexpr Extended kP3 = 0xcc51701b839a2520p-140L;
constexpr Extended kTwoOverPi = 0xa2f9836e4e44152ap-64L;

// How far y lies from the nearest Real6 rounding boundary, in units of its last extended bit: a
// Real6 keeps 40 of the 64 significand bits and rounds up from half a unit of the 40th, so the
// boundaries are where the low 24 bits are 0x800000; the edges between binary exponents are none.
inline std::int64_t TieDistance(Extended y) {
  std::uint64_t significand;
  std::memcpy(&significand, &y, sizeof significand);
  const auto low = static_cast<std::int64_t>(significand & 0xFFFFFF) - 0x800000;
  return low < 0 ? -low : low;
}

// Whether the fast value y is certain to round to the library's Real6: its distance from a
// boundary exceeds `units` (the error of both paths apart from the reduction, in last bits of y)
// plus the reduction's share |q| 2^scale / |r| (the proof), tested without a division. For |r| of
// at least 2^-40 that share is below one unit.
inline bool Certain(Extended y, const ReducedArgument& a, std::int64_t units, Extended scale) {
  const std::int64_t d = TieDistance(y);
  const Extended r = std::fabs(a.R);
  if (r >= 0x1p-40L) return d > units + 1;
  return static_cast<Extended>(d - units) * r > std::fabs(a.Q) * scale;
}

// The library's own paths, taken where the fast one cannot be sure.
Real6 LibraryScaledSin(Extended a, Extended u);
Real6 LibraryCos(Extended u);
Real6 LibraryScaledTan(Extended a, Extended u);

}  // namespace trig

// Whether |u| is within the bound; then `out` holds the reduced argument.
inline bool ReduceByHalfPi(Extended u, ReducedArgument& out) {
  using namespace trig;
  if (!(std::fabs(u) <= kReductionBound)) return false;
  // The nearest integer to u 2/pi: adding 1.5 * 2^63 leaves no fraction bit, so the unit rounds.
  constexpr Extended kShift = 0x1.8p63L;
  const Extended shifted = u * kTwoOverPi + kShift;
  const Extended q = shifted - kShift;
  // The shifted sum holds q in its last significand bits (1.5 * 2^63 is a multiple of 4), which
  // gives the quadrant without an integer conversion and its change of the rounding mode.
  std::uint64_t significand;
  std::memcpy(&significand, &shifted, sizeof significand);
  out.Quadrant = static_cast<unsigned>(significand & 3);
  const Extended t1 = u - q * kP1;  // exact
  out.R = (t1 - q * kP2) - q * kP3;
  out.Q = q;
  return true;
}

// A reduced argument worth trying: quadrant 0 is the library's own call, and below 2^-88 the
// reduction's error is no longer small beside r.
inline bool WorthReducing(Extended u, ReducedArgument& a) {
  return ReduceByHalfPi(u, a) && a.Q != 0 && std::fabs(a.R) >= 0x1p-88L;
}

// The sine and cosine of u from those of r, by quadrant.
inline Extended SinOfReduced(const ReducedArgument& a) {
  switch (a.Quadrant) {
    case 0: return std::sin(a.R);
    case 1: return std::cos(a.R);
    case 2: return -std::sin(a.R);
    default: return -std::cos(a.R);
  }
}
inline Extended CosOfReduced(const ReducedArgument& a) {
  switch (a.Quadrant) {
    case 0: return std::cos(a.R);
    case 1: return -std::sin(a.R);
    case 2: return -std::cos(a.R);
    default: return std::sin(a.R);
  }
}

// The fast values, each only where it is certain to give the library's Real6 (then true). The
// bounds: each library call within 8 units of its last bit, one unit for each rounding of a
// product or quotient, and the reduction's 1.13 |q| 2^-74 / |r| units for each value from r.
inline bool FastScaledSin(Extended a, Extended u, Extended& y) {
  ReducedArgument r;
  if (!WorthReducing(u, r)) return false;
  y = a * SinOfReduced(r);
  return trig::Certain(y, r, 48, 0x1p-73L);
}
inline bool FastCos(Extended u, Extended& y) {
  ReducedArgument r;
  if (!WorthReducing(u, r)) return false;
  y = CosOfReduced(r);
  return trig::Certain(y, r, 48, 0x1p-73L);
}
inline bool FastScaledTan(Extended a, Extended u, Extended& y) {
  ReducedArgument r;
  if (!WorthReducing(u, r)) return false;
  const Extended c = CosOfReduced(r);
  if (c == 0) return false;  // never for an r that passes; the quotient is only taken of a non-zero
  y = (a * SinOfReduced(r)) / c;
  return std::isfinite(y) && trig::Certain(y, r, 96, 0x1p-72L);
}

// Hold(a * sin(u)), the bytes of the library path.
inline Real6 HeldScaledSin(Extended a, Extended u) {
  Extended y;
  return FastScaledSin(a, u, y) ? Real6(y) : trig::LibraryScaledSin(a, u);
}
// Hold(cos(u)).
inline Real6 HeldCos(Extended u) {
  Extended y;
  return FastCos(u, y) ? Real6(y) : trig::LibraryCos(u);
}
// Hold(Divide(a * sin(u), cos(u))), errors and all.
inline Real6 HeldScaledTan(Extended a, Extended u) {
  Extended y;
  return FastScaledTan(a, u, y) ? Real6(y) : trig::LibraryScaledTan(a, u);
}

}  // namespace veltrana
