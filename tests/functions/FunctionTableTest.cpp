// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/Errors.h"
#include "functions/CurveFunctions.h"
#include "functions/FunctionTable.h"
#include "functions/SurfaceFunctions.h"
#include "tests/functions/FunctionCases.h"

namespace veltrana {
namespace {

// Checks the table that holds the curve functions followed by the surface functions, and the two
// lookups that reach into it. A table position counts through both lists, while CurveFunctionAt
// and SurfaceFunctionAt each count from 0 in their own list, so surface 0 stands at table position
// 17. The tests cover the layout, the exact list texts, the function found at chosen positions,
// and the refusal of positions past the end of a list.
TEST(FunctionTable, CurvesFirstThenSurfaces) {
  ASSERT_EQ(FunctionTable.size(), static_cast<std::size_t>(kCurveCount + kSurfaceCount));
  for (int i = 0; i < 25; ++i) {
    SCOPED_TRACE(i);
    const bool curve = i < kCurveCount;
    EXPECT_EQ(FunctionTable[i].Curve != nullptr, curve);
    EXPECT_EQ(FunctionTable[i].Surface != nullptr, !curve);
    ASSERT_NE(FunctionTable[i].ListText, nullptr);
  }
}

TEST(FunctionTable, ListTextsKeepTheirTrailingBlanks) {
  // Wrapping the text in std::string compares characters; two plain pointers would be compared by
  // address.
  EXPECT_EQ(std::string(FunctionTable[0].ListText), "Y=A-degr P(X)");
  EXPECT_EQ(std::string(FunctionTable[3].ListText), "Y=Aexp(BX^2)  ");
  EXPECT_EQ(std::string(FunctionTable[9].ListText), "Y=Ash(BX+C)  ");
  EXPECT_EQ(std::string(FunctionTable[16].ListText), "Padd   function");
  EXPECT_EQ(std::string(FunctionTable[17].ListText), "F=A+BX+CY");
  EXPECT_EQ(std::string(FunctionTable[24].ListText), "Padd  function");
}

TEST(FunctionTable, IndexesReachTheRightFunctions) {
  struct {
    std::uint8_t index;
    CurveFunction f;
  } curves[] = {{0, PolynomialCurve}, {1, RationalPowerCurve}, {6, SinCurve}, {12, CothCurve},
                {14, PowerSinCurve}, {15, GaussCurve}, {16, PaddCurve}};
  // The index is a byte and would be printed as a character, so it is converted to int for the
  // failure message.
  for (const auto& c : curves) EXPECT_EQ(CurveFunctionAt(c.index), c.f) << int(c.index);
  struct {
    std::uint8_t index;
    SurfaceFunction f;
  } surfaces[] = {{0, PlaneSurface}, {3, ExpSumSurface}, {5, ParaboloidSurface}, {7, PaddSurface}};
  for (const auto& s : surfaces) EXPECT_EQ(SurfaceFunctionAt(s.index), s.f) << int(s.index);
}

// Positions past either list are refused with the list they were asked of, never a null function.
template <typename Lookup>
void ExpectRefused(Lookup lookup, std::initializer_list<int> positions, const std::string& kind) {
  for (const int position : positions) {
    try {
      // The lookups take a byte, so 255 is the highest position that can be asked for.
      lookup(static_cast<std::uint8_t>(position));
      ADD_FAILURE() << kind << " " << position;
    } catch (const RefusedError& e) {
      EXPECT_EQ(std::string(e.what()), "There is no function of " + kind + " at list position " + std::to_string(position));
    }
  }
}

// Position 24 is inside the table, where it holds the last surface, but past the 17 curves, so the
// curve lookup must check against its own list. For surfaces, 255 plus the 17 curves would come to
// 16 if added in a single byte, which is a curve's position.
TEST(FunctionTable, PositionsPastAListAreRefused) {
  ExpectRefused(CurveFunctionAt, {17, 24, 255}, "one variable");
  ExpectRefused(SurfaceFunctionAt, {8, 9, 255}, "two variables");
}

TEST(FunctionTable, DefaultCoefficientsThroughTheTable) {
  const Coefficients curve = test::Coef({1, 1});
  EXPECT_EQ(static_cast<Extended>(CurveFunctionAt(0)(curve, Real6(-1.95L))), 1.0L);
  const Coefficients surface = test::Coef({1, 1, 1});
  // A+BX+CY with ones and the point (2, 3) is 1+2+3 = 6.
  EXPECT_EQ(static_cast<Extended>(SurfaceFunctionAt(0)(surface, Real6(2.0L), Real6(3.0L))), 6.0L);
}

}  // namespace
}  // namespace veltrana
