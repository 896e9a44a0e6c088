// SPDX-License-Identifier: GPL-2.0-or-later
// The coefficients each function is said to read are exactly those whose change changes its
// value somewhere: every function is probed with each coefficient moved by one in turn.
#include <gtest/gtest.h>

#include <exception>
#include <functional>

#include "functions/CoefficientUse.h"
#include "functions/Formula.h"
#include "functions/FunctionTable.h"

namespace veltrana {
namespace {

// Chosen so that no function's guard gives 0 everywhere and none overflows.
const Coefficients kBase = {Real6(2.0L),   Real6(1.25L), Real6(3.0L), Real6(0.5L), Real6(0.25L),
                            Real6(0.125L), Real6(0.3L),  Real6(0.2L), Real6(0.1L), Real6(0.05L)};
const double kPoints[][2] = {{0.5, 0.7}, {1.3, 1.9}, {2.7, 0.4}, {-1.1, 1.2}, {0.9, -0.6}, {1.7, 2.3}};

// The coefficients whose change by one moves the value at one of the points at least.
CoefficientMask Probed(const std::function<Real6(const Coefficients&, Real6, Real6)>& f) {
  const auto value = [&](const Coefficients& c, int point) -> long double {
    try {
      return f(c, Real6(kPoints[point][0]), Real6(kPoints[point][1]));
    } catch (const std::exception&) {
      return -1e300L;  // a fault is a change too
    }
  };
  CoefficientMask moved = 0;
  for (int i = 0; i < 10; ++i) {
    Coefficients c = kBase;
    c[static_cast<std::size_t>(i)] = Real6(c[static_cast<std::size_t>(i)] + 1.0L);
    for (int point = 0; point < static_cast<int>(std::size(kPoints)); ++point)
      if (value(c, point) != value(kBase, point)) moved = static_cast<CoefficientMask>(moved | (1u << i));
  }
  return moved;
}

TEST(CoefficientUse, EveryCurveReadsWhatItIsSaidTo) {
  for (std::uint8_t i = 0; i < kCurveCount; ++i) {
    SCOPED_TRACE(FunctionTable[i].ListText);
    const CurveFunction f = CurveFunctionAt(i);
    EXPECT_EQ(CurveCoefficientsUsed(i, kBase), Probed([f](const Coefficients& c, Real6 x, Real6) { return f(c, x); }));
  }
}

TEST(CoefficientUse, EverySurfaceReadsWhatItIsSaidTo) {
  for (std::uint8_t i = 0; i < kSurfaceCount; ++i) {
    SCOPED_TRACE(FunctionTable[kCurveCount + i].ListText);
    EXPECT_EQ(SurfaceCoefficientsUsed(i), Probed(SurfaceFunctionAt(i)));
  }
}

// The polynomial's degree in A decides how many follow B.
TEST(CoefficientUse, PolynomialReadsAsManyAsItsDegree) {
  const struct {
    double degree;
    CoefficientMask used;
  } kDegrees[] = {{0, 0x3}, {1, 0x7}, {2.5, 0xF}, {3.5, 0x3F}, {8, 0x3FF}, {12, 0x3FF}, {-3, 0x3}};
  for (const auto& d : kDegrees) {
    SCOPED_TRACE(d.degree);
    Coefficients c = kBase;
    c[0] = Real6(static_cast<long double>(d.degree));
    EXPECT_EQ(CurveCoefficientsUsed(0, c), d.used);
  }
}

TEST(CoefficientUse, FormulaReadsTheLettersItNames) {
  const struct {
    const char* text;
    FormulaVariables variables;
    CoefficientMask used;
  } kFormulas[] = {{"A*sin(B*X+C)", FormulaVariables::X, 0x7},
                   {"A*cos(B*X+C*Y+D)", FormulaVariables::XY, 0xF},
                   {"X^2", FormulaVariables::X, 0},
                   {"J-D*X+D", FormulaVariables::X, 0x208}};
  for (const auto& f : kFormulas) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(FormulaCoefficientsUsed(CompileFormula(f.text, f.variables)->Program), f.used);
  }
}

}  // namespace
}  // namespace veltrana
