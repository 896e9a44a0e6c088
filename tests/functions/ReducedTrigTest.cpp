// SPDX-License-Identifier: GPL-2.0-or-later
// The reduced sine, cosine and tangent against the library path they stand for: the same bytes,
// or the same error, everywhere; and the guard itself, on arguments whose values lie on and about
// the Real6 rounding boundaries, where the fast value must give way to the library's.
#include "functions/ReducedTrig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/Errors.h"
#include "core/FloatOps.h"
#include "functions/CurveFunctions.h"
#include "functions/FunctionTable.h"

namespace veltrana {
namespace {

// What a path gave: the bytes, or the error's message.
template <typename F>
std::string Outcome(F f) {
  try {
    std::uint8_t b[6];
    f().ToBytes(b);
    return std::string(reinterpret_cast<const char*>(b), 6);
  } catch (const Error& e) {
    return e.what();
  }
}

// The distance of the library's own value from the nearest Real6 boundary, in last extended bits.
std::int64_t LibraryTieDistance(Extended y) { return trig::TieDistance(y); }

// A Real6 rounding boundary near v: the midpoint between the two Real6 values around it.
Extended BoundaryNear(Extended v) {
  std::uint64_t m;
  std::memcpy(&m, &v, sizeof m);
  m = (m & ~std::uint64_t{0xFFFFFF}) | 0x800000;
  Extended t = v;
  std::memcpy(&t, &m, sizeof m);
  return t;
}

enum class Kind { Sin, Cos, Tan };

struct BoundaryCase {
  const char* what;
  Kind kind;
  Extended a;       // the factor (sine and tangent)
  Extended target;  // a value near which the function is put on a boundary
  Extended turns;   // added to the argument, in multiples of pi/2
};

Extended Library(Kind k, Extended a, Extended u) {
  switch (k) {
    case Kind::Sin: return a * std::sin(u);
    case Kind::Cos: return std::cos(u);
    default: return a * std::sin(u) / std::cos(u);
  }
}
bool Fast(Kind k, Extended a, Extended u, Extended& y) {
  switch (k) {
    case Kind::Sin: return FastScaledSin(a, u, y);
    case Kind::Cos: return FastCos(u, y);
    default: return FastScaledTan(a, u, y);
  }
}
Real6 Held(Kind k, Extended a, Extended u) {
  switch (k) {
    case Kind::Sin: return HeldScaledSin(a, u);
    case Kind::Cos: return HeldCos(u);
    default: return HeldScaledTan(a, u);
  }
}
Real6 HeldByLibrary(Kind k, Extended a, Extended u) {
  switch (k) {
    case Kind::Sin: return trig::LibraryScaledSin(a, u);
    case Kind::Cos: return trig::LibraryCos(u);
    default: return trig::LibraryScaledTan(a, u);
  }
}

// Arguments whose value lies on a boundary: u0 solves f(u0) = boundary near the target; the 4096
// extended arguments on either side of it step the value across the boundary a few units at a
// time (the arguments stay within a few turns, where one step of u moves f by a few units). Every
// one gives the library's bytes; none whose library value lies within 16 units of the boundary is
// taken by the fast path; and away from it the fast path is taken.
TEST(ReducedTrigTest, TheGuardGivesWayOnTheRoundingBoundaries) {
  const Extended halfPi = std::acos(-1.0L) / 2;
  const BoundaryCase cases[] = {
      {"sine, quadrant 1", Kind::Sin, 1, 0.7L, 1},
      {"sine, quadrant 2", Kind::Sin, 1, 0.3L, 2},
      {"sine, quadrant 3, scaled by 3", Kind::Sin, 3, 0.55L, 3},
      {"sine, seven turns, negative factor", Kind::Sin, -1.5L, 0.9L, 7},
      {"sine, below the origin", Kind::Sin, 1, 0.25L, -3},
      {"sine near a crest", Kind::Sin, 1, 0.999L, 4},
      {"cosine, quadrant 1", Kind::Cos, 1, 0.62L, 1},
      {"cosine, quadrant 2", Kind::Cos, 1, 0.41L, 6},
      {"cosine, quadrant 3", Kind::Cos, 1, -0.2L, -1},
      {"tangent, quadrant 1", Kind::Tan, 1, 0.8L, 1},
      {"tangent, below the origin, scaled", Kind::Tan, 1.75L, 0.35L, -1},
      {"tangent near a pole", Kind::Tan, 1, 0.999999L, 2},
  };
  for (const BoundaryCase& k : cases) {
    SCOPED_TRACE(k.what);
    // The argument in [-pi/4, pi/4] whose sine (cosine: sine of the complement) gives the target.
    const Extended base = k.kind == Kind::Tan ? std::atan(k.target) : std::asin(k.target);
    Extended u0 = base + k.turns * halfPi;
    // Put the library's value on the boundary as nearly as the argument's grid allows (Newton's
    // steps with the exact derivative).
    const Extended t = BoundaryNear(Library(k.kind, k.a, u0));
    for (int pass = 0; pass < 3; ++pass) {
      const Extended slope = k.kind == Kind::Sin   ? k.a * std::cos(u0)
                             : k.kind == Kind::Cos ? -std::sin(u0)
                                                   : k.a / (std::cos(u0) * std::cos(u0));
      u0 -= (Library(k.kind, k.a, u0) - t) / slope;
    }
    int near = 0, fast = 0;
    Extended u = u0;
    for (int step = 0; step < 4096; ++step) u = std::nextafter(u, -HUGE_VALL);
    for (int step = 0; step < 8192; ++step, u = std::nextafter(u, HUGE_VALL)) {
      const Extended yLibrary = Library(k.kind, k.a, u);
      Extended y = 0;
      const bool tookFast = Fast(k.kind, k.a, u, y);
      if (LibraryTieDistance(yLibrary) <= 16) {
        ++near;
        EXPECT_FALSE(tookFast) << static_cast<double>(u);
      }
      fast += tookFast;
      ASSERT_EQ(Outcome([&] { return Held(k.kind, k.a, u); }), Outcome([&] { return HeldByLibrary(k.kind, k.a, u); }))
          << static_cast<double>(u);
    }
    EXPECT_GT(near, 0);          // the walk crossed a boundary
    EXPECT_GT(fast, 8192 / 2);   // and the fast path carried most of it
  }
}

struct EdgeCase {
  const char* what;
  Kind kind;
  Extended a, u;
  bool fast;  // whether the fast path may be taken at all
};

// The edges of the reduction itself: the bound, the first quadrant the library handles alone, the
// nearest extended arguments to multiples of pi/2, and failures.
TEST(ReducedTrigTest, EdgesOfTheReductionGiveTheLibrarysBytesAndErrors) {
  const Extended halfPi = std::acos(-1.0L) / 2, quarterPi = halfPi / 2;
  const EdgeCase cases[] = {
      {"at the bound", Kind::Sin, 1, kReductionBound, true},
      {"at the bound, negative", Kind::Cos, 1, -kReductionBound, true},
      {"just beyond the bound", Kind::Sin, 1, std::nextafter(kReductionBound, HUGE_VALL), false},
      {"far beyond the bound", Kind::Tan, 1, 1e12L, false},
      {"huge", Kind::Cos, 1, 1e300L, false},
      {"pi/4 from below: the library's own quadrant", Kind::Sin, 1, std::nextafter(quarterPi, 0.0L), false},
      {"pi/4 from above", Kind::Sin, 1, std::nextafter(quarterPi, 1.0L), true},
      {"-pi/4 from above", Kind::Cos, 1, std::nextafter(-quarterPi, 1.0L), false},
      {"nearest to pi/2", Kind::Cos, 1, halfPi, true},
      {"nearest to pi", Kind::Sin, 1, 2 * halfPi, true},
      {"nearest to 1000 pi/2", Kind::Sin, 1, 1000 * halfPi, true},
      {"nearest to -3 pi/2", Kind::Tan, 1, -3 * halfPi, true},
      {"zero", Kind::Sin, 1, 0, false},
      {"overflow of the product", Kind::Sin, 1.7e38L, 2.0L, true},
      {"tangent overflows near its pole", Kind::Tan, 1.7e38L, halfPi, true},
      {"a product below the Real6 range", Kind::Sin, 1e-38L, 2 * halfPi, true},
      {"zero factor", Kind::Tan, 0, 2.5L, true},
  };
  for (const EdgeCase& k : cases) {
    SCOPED_TRACE(k.what);
    Extended y;
    if (!k.fast) {
      EXPECT_FALSE(Fast(k.kind, k.a, k.u, y));
    }
    EXPECT_EQ(Outcome([&] { return Held(k.kind, k.a, k.u); }), Outcome([&] { return HeldByLibrary(k.kind, k.a, k.u); }));
  }
}

// The catalogue's sine over the writer's 10 million samples of -125..125 by a typed step of 1e-4,
// and its tangent, secant, damped sine and power times sine over half a million each, byte for byte as
// the library path gives them.
TEST(ReducedTrigTest, CatalogueSamplesAreTheLibrarysBytes) {
  struct Run {
    const char* what;
    Real6 (*catalogue)(const Coefficients&, Real6);
    Real6 (*library)(const Coefficients&, Real6);
    Coefficients c;
    Extended from, step;
  };
  const Run runs[] = {
      {"sine", SinCurve,
       [](const Coefficients& c, Real6 x) { return Real6(c[0] * std::sin(c[1] * x + c[2])); },
       {Real6(1), Real6(1), Real6(0)}, -125, 2.5e-5L},
      {"tangent", TanCurve,
       [](const Coefficients& c, Real6 x) {
         const Extended u = Real6(c[1] * x + c[2]);
         return Real6(Divide(c[0] * std::sin(u), std::cos(u)));
       },
       {Real6(2.5L), Real6(3.3L), Real6(0.1L)}, -40, 1.6e-4L},
      {"secant", SecCurve,
       [](const Coefficients& c, Real6 x) { return Real6(Divide(c[0], Real6(std::cos(c[1] * x + c[2])))); },
       {Real6(-0.75L), Real6(17), Real6(-1)}, -40, 1.6e-4L},
      {"damped sine", DampedSinCurve,
       [](const Coefficients& c, Real6 x) {
         const Real6 t(c[3] * x);
         if (t < -ExpCutoff) return Real6();
         return Real6(c[0] * Exp(t) * std::sin(c[1] * x + c[2]));
       },
       {Real6(2), Real6(5.5L), Real6(0.25L), Real6(-0.05L)}, -40, 1.6e-4L},
      {"power times sine", PowerSinCurve,
       [](const Coefficients& c, Real6 x) {
         if (x == 0 || c[0] == 0) return Real6();
         Real6 p(1.0L);
         for (int i = 0; i < 2; ++i) p = Real6(p * x);
         return Real6(c[0] * p * std::sin(c[1] * x + c[2]));
       },
       {Real6(1.5L), Real6(9), Real6(-0.5L), Real6(2)}, -40, 1.6e-4L},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.what);
    const Real6 step(r.step);
    const Extended limit = -r.from + Extended(step);
    std::uint64_t samples = 0, differ = 0;
    for (Real6 x(r.from); x <= limit; x = Real6(x + step), ++samples) {
      // Values compared as Real6 (a Real6 is its bytes), failures by their message.
      Real6 fast, plain;
      std::string fastError, plainError;
      try {
        fast = r.catalogue(r.c, x);
      } catch (const Error& e) {
        fastError = e.what();
      }
      try {
        plain = r.library(r.c, x);
      } catch (const Error& e) {
        plainError = e.what();
      }
      if ((fastError != plainError || !(fast == plain)) && ++differ < 5)
        ADD_FAILURE() << "x = " << static_cast<double>(x);
    }
    EXPECT_EQ(differ, 0u);
    EXPECT_GE(samples, 500000u);
  }
}

}  // namespace
}  // namespace veltrana
