#include "app/Real6.h"

#include <cmath>
#include <cstring>

#include "app/Errors.h"

namespace veltrana {

namespace {
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 39) - 1;
}

Real6::Real6(Extended v) { *this = ExtendedToReal6(v); }

Real6 ExtendedToReal6(Extended v) {
  Real6 r;
  if (std::isnan(v)) throw FloatInvalid();
  if (v == 0) return r;
  if (std::isinf(v)) throw FloatOverflow();
  const bool negative = std::signbit(v);
  int exp2 = 0;
  const Extended m = std::frexp(std::fabs(v), &exp2);  // m in [0.5, 1)
  // The 64-bit significand with its explicit leading one; the 63 bits below it are the fraction.
  const auto significand = static_cast<std::uint64_t>(std::ldexp(m, 64));
  std::uint64_t fraction = significand & ~(std::uint64_t{1} << 63);
  fraction += std::uint64_t{1} << 23;  // half a unit of the 39th fraction bit: ties away from zero
  int e = exp2 - 1 + 129;
  if (fraction >> 63) {
    fraction = 0;
    ++e;
  } else {
    fraction >>= 24;
  }
  if (e <= 0) return r;
  if (e > 255) throw FloatOverflow();
  const double magnitude =
      std::ldexp(static_cast<double>((std::uint64_t{1} << 39) | fraction), e - 129 - 39);
  r.value_ = negative ? -magnitude : magnitude;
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
