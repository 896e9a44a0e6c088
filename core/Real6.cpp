// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/Real6.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "core/Errors.h"

namespace veltrana {

namespace {
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 39) - 1;
}

Real6::Real6(Extended v) { *this = ExtendedToReal6(v); }

Real6 ExtendedToReal6(Extended v) {
  // Works on the bits of the x86-64 extended format (64-bit significand with an explicit leading
  // one, 15-bit biased exponent, sign): every stored value passes through here, and the library
  // routines frexp/ldexp cost several times more than the conversion itself.
  static_assert(sizeof(Extended) >= 10 && std::numeric_limits<Extended>::digits == 64);
  Real6 r;
  std::uint64_t significand = 0;
  std::uint16_t signExponent = 0;
  std::memcpy(&significand, &v, sizeof significand);
  std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&v) + 8, sizeof signExponent);
  const int biased = signExponent & 0x7FFF;
  if (biased == 0x7FFF) {
    if (significand << 1) throw FloatInvalid();  // a not-a-number
    throw FloatOverflow();                        // an infinity
  }
  // Zero, and extended denormals far below 2^-128, become 0.
  if (biased == 0 || significand == 0) return r;
  const int shift = __builtin_clzll(significand);
  significand <<= shift;
  int e = biased - 16383 - shift + 129;
  // The 63 bits below the leading one, plus half a unit of the 39th: ties away from zero.
  std::uint64_t fraction = (significand & ~(std::uint64_t{1} << 63)) + (std::uint64_t{1} << 23);
  if (fraction >> 63) {
    fraction = 0;
    ++e;
  } else {
    fraction >>= 24;
  }
  if (e <= 0) return r;
  if (e > 255) throw FloatOverflow();
  // The same value as a double: 39 fraction bits fit the 52 of a double, the exponent its range.
  const std::uint64_t bits = (std::uint64_t{signExponent} >> 15 << 63) |
                             (static_cast<std::uint64_t>(e - 129 + 1023) << 52) | (fraction << 13);
  std::memcpy(&r.value_, &bits, sizeof bits);
  return r;
}

// Every Real6 is a normal double with the low 13 fraction bits zero, so both directions are a
// rearrangement of bits (FromBytes is inline in the header: every sample read passes through it).
Extended Real6ToExtended(const std::uint8_t b[6]) { return Real6::FromBytes(b).Value(); }

void Real6::ToBytes(std::uint8_t b[6]) const {
  std::memset(b, 0, 6);
  if (value_ == 0) return;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value_, sizeof bits);
  std::uint64_t w = ((bits >> 13) & kFractionMask) | (bits >> 63 << 39);
  b[0] = static_cast<std::uint8_t>(static_cast<int>((bits >> 52) & 0x7FF) - 1023 + 129);
  for (int i = 1; i <= 5; ++i) {
    b[i] = static_cast<std::uint8_t>(w & 0xFF);
    w >>= 8;
  }
}

}  // namespace veltrana
