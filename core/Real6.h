// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Real6: the 6-byte real in which every stored value of the program is held.
// Byte 0 is the biased exponent (0 means zero); bytes 1..5 hold a 40-bit word, least significant
// byte first, whose bit 39 is the sign and bits 0..38 the fraction. Value (1 + f/2^39) * 2^(e-129).
// Arithmetic between stores runs in Extended (x86-64 long double, 64-bit significand).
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
  double value_ = 0.0;
};

Extended Real6ToExtended(const std::uint8_t bytes[6]);
Real6 ExtendedToReal6(Extended v);

// The smallest and the largest non-zero magnitude of a Real6.
constexpr Extended kReal6Min = 2.938735877055718769921841343055614194546663891930218803771879265696043148636817932128906250e-39L;  // 2^-128
constexpr Extended kReal6Max = 0x1.fffffffffep126L;  // (2 - 2^-39) * 2^126 = 1.7014118346031449e+38

// A Real6 is a normal double with the low 13 fraction bits zero: decoding rearranges bits.
inline Real6 Real6::FromBytes(const std::uint8_t b[6]) {
  Real6 r;
  if (b[0] == 0) return r;
  std::uint64_t w = 0;
  for (int i = 5; i >= 1; --i) w = (w << 8) | b[i];
  const std::uint64_t fraction = w & ((std::uint64_t{1} << 39) - 1);
  const std::uint64_t bits =
      (w >> 39 << 63) | (static_cast<std::uint64_t>(b[0] - 129 + 1023) << 52) | (fraction << 13);
  std::memcpy(&r.value_, &bits, sizeof bits);
  return r;
}

}  // namespace veltrana
