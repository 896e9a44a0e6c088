#include "app/Real6.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "app/Errors.h"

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

Real6 Real6::FromBytes(const std::uint8_t bytes[6]) {
  Real6 r;
  r.value_ = static_cast<double>(Real6ToExtended(bytes));
  return r;
}

Extended Real6ToExtended(const std::uint8_t b[6]) {
  if (b[0] == 0) return 0;
  std::uint64_t w = 0;
  for (int i = 5; i >= 1; --i) w = (w << 8) | b[i];
  const Extended magnitude =
      std::ldexp(static_cast<Extended>((std::uint64_t{1} << 39) | (w & kFractionMask)), b[0] - 129 - 39);
  return (w >> 39) ? -magnitude : magnitude;
}

void Real6::ToBytes(std::uint8_t b[6]) const {
  std::memset(b, 0, 6);
  if (value_ == 0) return;
  int exp2 = 0;
  const double m = std::frexp(std::fabs(value_), &exp2);  // exact: value_ is a Real6
  const auto significand = static_cast<std::uint64_t>(std::ldexp(m, 40));  // 40 bits, leading one
  std::uint64_t w = significand & kFractionMask;
  if (std::signbit(value_)) w |= std::uint64_t{1} << 39;
  b[0] = static_cast<std::uint8_t>(exp2 - 1 + 129);
  for (int i = 1; i <= 5; ++i) {
    b[i] = static_cast<std::uint8_t>(w & 0xFF);
    w >>= 8;
  }
}

}  // namespace veltrana
