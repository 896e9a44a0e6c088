// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/Errors.h"
#include "core/FloatOps.h"
#include "core/Real6.h"

namespace veltrana {
namespace {

using Bytes = std::array<std::uint8_t, 6>;

// Goes through ExtendedToReal6, so a value out of range throws here before any bytes are compared.
Bytes Encode(Extended v) {
  Bytes b{};
  ExtendedToReal6(v).ToBytes(b.data());
  return b;
}

struct EncodingCase {
  Extended value;
  Bytes bytes;
  // Kept apart from value because 40 bits cannot hold most decimals: 0.2 reads back as
  // 0.20000000000004547.
  double decoded;
};

TEST(Real6, EncodesAndDecodesTheDocumentedValues) {
  // The first byte is the exponent plus 129 and the top bit of the last byte is the sign. So -3.0,
  // which is -1.5 times 2^1, gives 0x82 first, and 0xC0 last: 0x80 for the sign and 0x40 for the
  // half.
  const EncodingCase cases[] = {
      {1.0L, {0x81, 0, 0, 0, 0, 0}, 1.0},
      {2.0L, {0x82, 0, 0, 0, 0, 0}, 2.0},
      {-2.0L, {0x82, 0, 0, 0, 0, 0x80}, -2.0},
      {-3.0L, {0x82, 0, 0, 0, 0, 0xC0}, -3.0},
      {6.0L, {0x83, 0, 0, 0, 0, 0x40}, 6.0},
      {0.25L, {0x7F, 0, 0, 0, 0, 0}, 0.25},
      {0.2L, {0x7E, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, 0.20000000000004547},
      {0.01L, {0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}, 0.010000000000005116},
      {0.05L, {0x7C, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, 0.05000000000001137},
      {0.0L, {0, 0, 0, 0, 0, 0}, 0.0},
      {-0.0L, {0, 0, 0, 0, 0, 0}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    EXPECT_EQ(Encode(c.value), c.bytes);
    // Exact equality holds because a 40-bit significand fits a double without rounding.
    EXPECT_EQ(Real6ToExtended(c.bytes.data()), static_cast<Extended>(c.decoded));
    EXPECT_EQ(Real6::FromBytes(c.bytes.data()).Value(), c.decoded);
  }
}

TEST(Real6, ZeroExponentByteReadsAsZeroWhateverFollows) {
  const Bytes b{0, 0xFF, 0x12, 0x34, 0x56, 0x80};
  EXPECT_EQ(Real6ToExtended(b.data()), 0.0L);
}

TEST(Real6, RangeEnds) {
  EXPECT_EQ(ExtendedToReal6(kReal6Min).Value(), std::ldexp(1.0, -128));
  EXPECT_EQ(ExtendedToReal6(kReal6Max).Value(), 1.7014118346031449e+38);
  EXPECT_EQ(kReal6Min, std::ldexp(1.0L, -128));
  // Exponent byte 255 means 2^126, and all 39 fraction bits set give 2 - 2^-39.
  EXPECT_EQ(kReal6Max, std::ldexp(2.0L - std::ldexp(1.0L, -39), 126));
  // Below the smallest magnitude: quietly zero; above the largest: overflow.
  EXPECT_EQ(ExtendedToReal6(std::ldexp(1.0L, -129)).Value(), 0.0);
  // 2^127 would need exponent byte 256, which one byte cannot hold.
  EXPECT_THROW(ExtendedToReal6(std::ldexp(1.0L, 127)), FloatOverflow);
  EXPECT_THROW(ExtendedToReal6(INFINITY), FloatOverflow);
  EXPECT_THROW(ExtendedToReal6(NAN), FloatInvalid);
  // A value that rounds up across the largest Real6 overflows too.
  EXPECT_THROW(ExtendedToReal6(std::ldexp(2.0L - std::ldexp(1.0L, -41), 126)), FloatOverflow);
}

TEST(Real6, RoundsTiesAwayFromZeroAndCarriesIntoTheExponent) {
  // The spacing of Real6 values from 1 up to 2, so adding half of it lands exactly on a tie.
  const Extended unit = std::ldexp(1.0L, -39);
  EXPECT_EQ(ExtendedToReal6(1.0L + unit / 2).Value(), static_cast<double>(1.0L + unit));
  EXPECT_EQ(ExtendedToReal6(-(1.0L + unit / 2)).Value(), static_cast<double>(-(1.0L + unit)));
  // 2^-63 is the last bit of an extended value near 1, so this is the closest neighbour below the
  // tie and must round down.
  EXPECT_EQ(ExtendedToReal6(1.0L + unit / 2 - std::ldexp(1.0L, -63)).Value(), 1.0);
  // Halfway between the last value below 2 and 2 itself: the fraction wraps to zero and the
  // exponent byte goes from 0x81 to 0x82.
  EXPECT_EQ(ExtendedToReal6(2.0L - unit / 2).Value(), 2.0);
  const Bytes two{0x82, 0, 0, 0, 0, 0};
  EXPECT_EQ(Encode(2.0L - unit / 2), two);
}

TEST(Real6, RoundTripsEveryEncodedValue) {
  for (Extended v : {3.141592653589793238L, -1e-30L, 123456.789L, 1.5e38L}) {
    const Real6 r(v);
    Bytes b{};
    r.ToBytes(b.data());
    // The rounding happened when r was made, so the trip through bytes must be exact.
    EXPECT_EQ(Real6::FromBytes(b.data()), r);
  }
}

TEST(FloatOps, RoundsHalvesToEvenAndRaisesTheUnitsErrors) {
  // Ties go to the even neighbour here, unlike the ties of Real6, which go away from zero.
  EXPECT_EQ(Round(2.5L), 2);
  EXPECT_EQ(Round(3.5L), 4);
  EXPECT_EQ(Round(-2.5L), -2);
  EXPECT_EQ(Round(267.5L), 268);
  EXPECT_EQ(Round(135.5L), 136);
  EXPECT_THROW(Round(1e30L), FloatInvalid);
  EXPECT_THROW(Divide(1, 0), FloatZeroDivide);
  EXPECT_THROW(Divide(0, 0), FloatInvalid);
  EXPECT_THROW(Exp(20000), FloatOverflow);
  EXPECT_EQ(Exp(-100000), 0.0L);
}

// Over a zero-length range or step even 0/0 is a division by zero.
TEST(FloatOps, DivideByZeroIsADivisionByZeroWhateverTheDividend) {
  EXPECT_THROW(DivideBy(0, 0), FloatZeroDivide);
  EXPECT_THROW(DivideBy(1, 0), FloatZeroDivide);
  EXPECT_EQ(DivideBy(1, 4), 0.25L);
  // Both operands are representable, but the quotient, about 1e8000, is beyond the extended range.
  EXPECT_THROW(DivideBy(1e4000L, 1e-4000L), FloatOverflow);
}

}  // namespace
}  // namespace veltrana
