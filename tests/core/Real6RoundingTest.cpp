// SPDX-License-Identifier: GPL-2.0-or-later
// The inline rounding through a double against the rounding on the bits of the extended value,
// which it replaced: the same bytes, or the same error, for every value drawn. The draws lean on the
// cases where a split through a double could go wrong: ties at the 40-bit cut, ties at the 53-bit
// cut of the double (which moves a value onto a 40-bit tie or off it), one unit either side of
// both, carries into the next binary exponent, the ends of the range and beyond them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/Errors.h"
#include "core/Real6.h"

namespace veltrana {
namespace {

using Bytes = std::array<std::uint8_t, 6>;

enum class Outcome { Value, Overflow, Invalid };

struct Rounded {
  Outcome outcome = Outcome::Value;
  Bytes bytes{};
  friend bool operator==(const Rounded&, const Rounded&) = default;
};

// The previous rounding, kept as the reference: the 64-bit significand and the exponent read from
// the extended value's bytes, half a unit of the 39th fraction bit added, the rest cut.
Rounded ReferenceRounding(Extended v) {
  Rounded out;
  std::uint64_t significand = 0;
  std::uint16_t signExponent = 0;
  std::memcpy(&significand, &v, sizeof significand);
  std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&v) + 8, sizeof signExponent);
  const int biased = signExponent & 0x7FFF;
  if (biased == 0x7FFF) {
    out.outcome = (significand << 1) ? Outcome::Invalid : Outcome::Overflow;
    return out;
  }
  if (biased == 0 || significand == 0) return out;
  const int shift = __builtin_clzll(significand);
  significand <<= shift;
  int e = biased - 16383 - shift + 129;
  std::uint64_t fraction = (significand & ~(std::uint64_t{1} << 63)) + (std::uint64_t{1} << 23);
  if (fraction >> 63) {
    fraction = 0;
    ++e;
  } else {
    fraction >>= 24;
  }
  if (e <= 0) return out;
  if (e > 255) {
    out.outcome = Outcome::Overflow;
    return out;
  }
  std::uint64_t w = fraction | (std::uint64_t{signExponent} >> 15 << 39);
  out.bytes[0] = static_cast<std::uint8_t>(e);
  for (int i = 1; i <= 5; ++i, w >>= 8) out.bytes[i] = static_cast<std::uint8_t>(w & 0xFF);
  return out;
}

Rounded InlineRounding(Extended v) {
  Rounded out;
  try {
    ExtendedToReal6(v).ToBytes(out.bytes.data());
  } catch (const FloatOverflow&) {
    out.outcome = Outcome::Overflow;
  } catch (const FloatInvalid&) {
    out.outcome = Outcome::Invalid;
  }
  return out;
}

Extended FromParts(bool negative, int biased, std::uint64_t significand) {
  Extended v = 0;
  const std::uint16_t signExponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased);
  std::memcpy(&v, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &signExponent, sizeof signExponent);
  return v;
}

// Low 24 bits of the significand (those a Real6 cuts) on or next to the hard places: the 40-bit
// tie 0x800000; patterns whose 53-bit tie (bit 10 alone below bit 11) rounds the double onto that
// tie, off it, or across into the next Real6; no cut bits at all; all of them.
constexpr std::array<std::uint32_t, 12> kHardLowBits = {0x800000, 0x7FFC00, 0x800400, 0x7FF400, 0x7FFFFF,
                                                       0x800001, 0x000400, 0x000C00, 0xFFFC00, 0xFFFFFF,
                                                       0x000000, 0x7FF800};

class Draws {
 public:
  explicit Draws(std::uint64_t seed) : state_(seed) {}

  Extended Next() {
    const unsigned kind = Below(100);
    if (kind < 8) return Arithmetic();
    const bool negative = Below(2) == 1;
    return FromParts(negative, Exponent(), Significand());
  }

 private:
  // SplitMix64: cheap enough that the draws cost less than the two roundings they feed.
  std::uint64_t Bits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  unsigned Below(unsigned n) { return static_cast<unsigned>(((Bits() >> 32) * n) >> 32); }

  // Biased extended exponents: mostly inside the Real6 range, often at its ends and the double's,
  // rarely anywhere at all (denormals, infinities and not-a-numbers included).
  int Exponent() {
    constexpr int kBias = 16383;
    const unsigned kind = Below(100);
    // An error costs a thrown exception, so the large end, where half of the draws overflow, gets
    // fewer draws than the small end.
    if (kind < 65) return kBias - 129 + static_cast<int>(Below(257));  // 2^-129 .. 2^127
    if (kind < 90) return kBias - 131 + static_cast<int>(Below(5));    // the small end, 2^-131 .. 2^-127
    if (kind < 95) return kBias + 124 + static_cast<int>(Below(5));    // the large end, 2^124 .. 2^128
    if (kind < 97) return kBias + (Below(2) ? 1023 : -1022) + static_cast<int>(Below(5)) - 2;  // the double's ends
    if (kind < 98) return Below(2) ? 0 : 0x7FFF;
    return static_cast<int>(Below(0x7FFF));
  }

  std::uint64_t Significand() {
    constexpr std::uint64_t kLead = std::uint64_t{1} << 63;
    std::uint64_t upper = Bits() | kLead;
    // The 40 kept bits all ones now and then, so a round-up carries into the exponent.
    if (Below(8) == 0) upper |= ~std::uint64_t{0} << 24;
    const unsigned kind = Below(8);
    if (kind == 0) return upper;  // random low bits
    const std::int64_t near = static_cast<std::int64_t>(Below(7)) - 3;
    const std::uint64_t low = (kHardLowBits[Below(kHardLowBits.size())] + static_cast<std::uint64_t>(near)) & 0xFFFFFF;
    return (upper & ~std::uint64_t{0xFFFFFF}) | low;
  }

  // Values as the functions produce them: products, sums and quotients of two Real6 values.
  Extended Arithmetic() {
    const Extended a = ExtendedToReal6(FromParts(Below(2), 16383 - 40 + Below(80), Bits() | (std::uint64_t{1} << 63)));
    const Extended b = ExtendedToReal6(FromParts(Below(2), 16383 - 40 + Below(80), Bits() | (std::uint64_t{1} << 63)));
    switch (Below(3)) {
      case 0: return a * b;
      case 1: return a + b;
      default: return a / b;
    }
  }

  std::uint64_t state_;
};

// Under the sanitizers every call costs several times more; a fifth of the draws still covers each
// kind of case many thousands of times.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint64_t kDraws = 4'000'000;
#else
constexpr std::uint64_t kDraws = 20'000'000;
#endif

TEST(Real6Rounding, InlineRoundingMatchesTheReferenceOnRandomAndHardValues) {
  constexpr std::uint64_t kSeed = 0x5EED'2026'1225ULL;
  Draws draws(kSeed);
  std::uint64_t mismatches = 0, ties = 0, overflows = 0, zeros = 0;
  for (std::uint64_t i = 0; i < kDraws; ++i) {
    const Extended v = draws.Next();
    const Rounded expected = ReferenceRounding(v);
    const Rounded got = InlineRounding(v);
    if (!(got == expected) && ++mismatches <= 10)
      ADD_FAILURE() << "draw " << i << ": " << static_cast<double>(v) << " (hex " << std::hexfloat << v << ")";
    std::uint64_t significand = 0;
    std::memcpy(&significand, &v, sizeof significand);
    ties += (significand & 0xFFFFFF) == 0x800000;
    overflows += expected.outcome == Outcome::Overflow;
    zeros += expected.outcome == Outcome::Value && expected.bytes[0] == 0;
  }
  EXPECT_EQ(mismatches, 0u);
  // The draws did reach the hard cases in number.
  EXPECT_GT(ties, kDraws / 200);
  EXPECT_GT(overflows, kDraws / 200);
  EXPECT_GT(zeros, kDraws / 100);
}

// Each hard place by itself, with every neighbour, at both ends of the range and in the middle.
TEST(Real6Rounding, InlineRoundingMatchesTheReferenceAtEveryHardPlace) {
  constexpr int kBias = 16383;
  const int exponents[] = {kBias - 130, kBias - 129, kBias - 128, kBias, kBias + 126, kBias + 127};
  const std::uint64_t uppers[] = {std::uint64_t{1} << 63, ~std::uint64_t{0}, 0xC90FDAA22168C234ULL};
  int checked = 0;
  for (const int e : exponents)
    for (const std::uint64_t upper : uppers)
      for (const std::uint32_t low : kHardLowBits)
        for (int near = -3; near <= 3; ++near)
          for (const bool negative : {false, true}) {
            const std::uint64_t s = (upper & ~std::uint64_t{0xFFFFFF}) | ((low + near) & 0xFFFFFF) | (std::uint64_t{1} << 63);
            const Extended v = FromParts(negative, e, s);
            EXPECT_EQ(InlineRounding(v), ReferenceRounding(v)) << std::hexfloat << v;
            ++checked;
          }
  EXPECT_EQ(checked, 6 * 3 * 12 * 7 * 2);
  for (const Extended v : {0.0L, -0.0L, std::numeric_limits<Extended>::denorm_min(), std::numeric_limits<Extended>::max(),
                           std::numeric_limits<Extended>::infinity(), -std::numeric_limits<Extended>::infinity(),
                           std::numeric_limits<Extended>::quiet_NaN(), kReal6Min, kReal6Max, -kReal6Max})
    EXPECT_EQ(InlineRounding(v), ReferenceRounding(v)) << std::hexfloat << v;
}

}  // namespace
}  // namespace veltrana
