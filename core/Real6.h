// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Real6: the 6-byte real in which every stored value of the program is held.
// Byte 0 is the biased exponent (0 means zero); bytes 1..5 hold a 40-bit word, least significant
// byte first, whose bit 39 is the sign and bits 0..38 the fraction. Value (1 + f/2^39) * 2^(e-129).
// Arithmetic between stores runs in Extended (x86-64 long double, 64-bit significand).
#include <bit>
#include <cstdint>
#include <cstring>

namespace veltrana {

using Extended = long double;

class Real6 {
 public:
  constexpr Real6() = default;  // zero
  // Rounds to the nearest Real6 (ties away from zero); throws FloatOverflow beyond the range,
  // FloatInvalid for a not-a-number; magnitudes below 2^-128 become 0.
  explicit Real6(Extended v);

  // Every Real6 is exactly a double, so that is how it is kept in memory.
  operator Extended() const { return value_; }
  double Value() const { return value_; }

  static Real6 FromBytes(const std::uint8_t bytes[6]);
  void ToBytes(std::uint8_t bytes[6]) const;

  friend bool operator==(Real6 a, Real6 b) { return a.value_ == b.value_; }
  friend Real6 ExtendedToReal6(Extended v);

 private:
  // The rounding of a value whose Real6 lies outside the range: 0 below it, FloatOverflow above
  // it, FloatInvalid for a not-a-number. `nearest` is the value rounded to a double.
  static Real6 BeyondRange(double nearest);

  double value_ = 0.0;
};

Extended Real6ToExtended(const std::uint8_t bytes[6]);
Real6 ExtendedToReal6(Extended v);

// The smallest and the largest non-zero magnitude of a Real6.
constexpr Extended kReal6Min = 2.938735877055718769921841343055614194546663891930218803771879265696043148636817932128906250e-39L;  // 2^-128
constexpr Extended kReal6Max = 0x1.fffffffffep126L;  // (2 - 2^-39) * 2^126 = 1.7014118346031449e+38

// Every stored value passes through here, so it stays inline and in registers. The value rounded to
// a double keeps 53 of the 64 significand bits; the 40 of a Real6 are then rounded on the double's
// bits (the low 13 fraction bits cut, half a unit added first: ties away from zero). Rounding to the
// double cannot carry a value across a Real6 midpoint, as every midpoint is itself a double; only a
// double that lies exactly on one needs the rest, v - hi (exact), to tell on which side v lay.
inline Real6 ExtendedToReal6(Extended v) {
  constexpr std::uint64_t kCut = (std::uint64_t{1} << 13) - 1;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 12;
  const double hi = static_cast<double>(v);
  std::uint64_t bits = std::bit_cast<std::uint64_t>(hi);
  std::uint64_t half = kHalf;
  if ((bits & kCut) == kHalf) [[unlikely]] {
    const Extended lo = v - hi;
    if (lo != 0 && (lo < 0) != (hi < 0)) half = 0;  // v lay below the midpoint in magnitude
  }
  const std::uint64_t rounded = (bits + half) & ~kCut;
  // A carry out of the fraction moves the exponent up, which the range test then sees: a Real6
  // has the binary exponents -128 to 126, biased in a double 895 to 1149.
  if (((rounded >> 52) & 0x7FF) - 895 <= 1149 - 895) [[likely]] {
    Real6 r;
    r.value_ = std::bit_cast<double>(rounded);
    return r;
  }
  return Real6::BeyondRange(hi);
}

inline Real6::Real6(Extended v) : Real6(ExtendedToReal6(v)) {}

// A Real6 is a normal double with the low 13 fraction bits zero: decoding rearranges bits.
inline Real6 Real6::FromBytes(const std::uint8_t b[6]) {
  static_assert(std::endian::native == std::endian::little);
  Real6 r;
  // Byte 0 the exponent, bytes 1..5 the word, least significant first; read as two loads straight
  // into registers (six bytes copied into a wider variable would go through memory).
  std::uint32_t low = 0;
  std::uint16_t high = 0;
  std::memcpy(&low, b, 4);
  std::memcpy(&high, b + 4, 2);
  const std::uint64_t record = low | (std::uint64_t{high} << 32);
  const std::uint64_t e = record & 0xFF;
  if (e == 0) return r;
  const std::uint64_t w = record >> 8;
  const std::uint64_t fraction = w & ((std::uint64_t{1} << 39) - 1);
  const std::uint64_t bits = (w >> 39 << 63) | ((e - 129 + 1023) << 52) | (fraction << 13);
  std::memcpy(&r.value_, &bits, sizeof bits);
  return r;
}

inline void Real6::ToBytes(std::uint8_t b[6]) const {
  static_assert(std::endian::native == std::endian::little);
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value_);
  std::uint64_t record = 0;  // byte 0 the exponent, bytes 1..5 the word, least significant first
  if (value_ != 0) {
    const std::uint64_t word = ((bits >> 13) & ((std::uint64_t{1} << 39) - 1)) | (bits >> 63 << 39);
    const std::uint64_t e = ((bits >> 52) & 0x7FF) - 1023 + 129;
    record = e | (word << 8);
  }
  std::memcpy(b, &record, 6);
}

}  // namespace veltrana
