// SPDX-License-Identifier: GPL-2.0-or-later
// The fit models: each catalogue curve's row and typed formulas give the value the curve or the
// formula evaluator gives (to the rounding those hold their results to) and derivatives that agree
// with difference quotients.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "fitting/CurveRows.h"
#include "fitting/Fit.h"
#include "fitting/FitModel.h"
#include "fitting/FitProblem.h"
#include "functions/FormulaEvaluator.h"
#include "functions/FunctionTable.h"
#include "measured/MeasuredData.h"
#include "tests/fitting/DifferenceQuotient.h"

namespace veltrana {
namespace {

constexpr Extended kValueTolerance = 1e-9L;   // the catalogue holds its steps as Real6
constexpr Extended kSlopeTolerance = 1e-7L;   // a central quotient with h = 1e-6 relative

void ExpectSlopesAgree(const FitModel& model, const FitCoefficients& c, Extended x) {
  FitCoefficients gradient{};
  Extended value = 0;
  ASSERT_TRUE(model.Evaluate(c, x, model.Uses(), value, &gradient));
  Extended plain = 0;
  ASSERT_TRUE(model.Evaluate(c, x, 0, plain, nullptr));
  EXPECT_EQ(value, plain);
  for (int k = 0; k < 10; ++k) {
    const auto at = static_cast<std::size_t>(k);
    if (!(model.Uses() >> k & 1u)) continue;
    const Extended quotient = test::DifferenceQuotient(model, c, x, k);
    EXPECT_NEAR(static_cast<double>(gradient[at]), static_cast<double>(quotient),
                static_cast<double>(kSlopeTolerance * (std::fabs(quotient) + std::fabs(value) + 1e-3L)))
        << "coefficient " << static_cast<char>('A' + k) << " at x = " << static_cast<double>(x);
  }
}

struct CurveCase {
  int index;
  std::vector<double> coefficients;  // A, B, C, ...
  std::vector<double> xs;
};

// One row per catalogue curve, at points clear of the curves' cut-offs and poles.
const std::vector<CurveCase> kCurveCases = {
    {0, {3, 1.5, -2, 0.75, 0.125}, {-1.5, 0.5, 2}},
    {1, {1.5, 3, 2}, {0.5, 2, 3.25}},
    {2, {2, -0.7}, {-1, 0.5, 3}},
    {3, {1.25, -0.3}, {-1, 0.5, 2}},
    {4, {1.5, 2.5}, {0.25, 1, 4}},
    {5, {0.8, 1.5}, {-2, 0.5, 3}},
    {6, {2, 1.3, 0.4}, {-1, 0.5, 2}},
    {7, {1.5, 0.7, 0.2}, {-1, 0.5, 1.5}},
    {8, {1.5, 0.6, 0.1}, {-1, 0.5, 1.5}},
    {9, {1.5, 0.8, -0.3}, {-1, 0.5, 2}},
    {10, {1.5, 0.8, -0.3}, {-1, 0.5, 2}},
    {11, {1.5, 0.8, -0.3}, {-1, 0.5, 2}},
    {12, {1.5, 0.8, 0.3}, {-1.5, 0.5, 2}},
    {13, {1.5, 2.1, 0.3, -0.4}, {-1, 0.5, 2}},
    {14, {1.5, 2.1, 0.3, 2}, {0.5, 2, 3}},
    {15, {0.5, 1.5}, {-1, 0.5, 2}},
    {16, {2, 0.5, -1.5}, {0.5, 1, 3}},
};

TEST(FitModel, EveryCatalogueCurveHasItsValueAndDerivatives) {
  ASSERT_EQ(kCurveCases.size(), static_cast<std::size_t>(kCurveCount));
  for (const CurveCase& row : kCurveCases) {
    Coefficients stored{};
    FitCoefficients c{};
    for (std::size_t k = 0; k < row.coefficients.size(); ++k) {
      stored[k] = Real6(row.coefficients[k]);
      c[k] = stored[k];
    }
    const FitModel model = FitModel::OfCurve(static_cast<std::uint8_t>(row.index), stored);
    SCOPED_TRACE("curve " + std::to_string(row.index) + " " + model.Text());
    EXPECT_NE(model.Uses(), 0);
    for (double x : row.xs) {
      Extended value = 0;
      ASSERT_TRUE(model.Evaluate(c, x, 0, value, nullptr));
      const Extended catalogue = CurveFunctionAt(static_cast<std::uint8_t>(row.index))(stored, Real6(x));
      EXPECT_NEAR(static_cast<double>(value), static_cast<double>(catalogue),
                  static_cast<double>(kValueTolerance * std::fabs(catalogue)));
      ExpectSlopesAgree(model, c, x);
    }
  }
}

TEST(FitModel, ThePolynomialsDegreeIsReadNotVaried) {
  Coefficients stored{};
  stored[0] = Real6(2.0L);
  const FitModel model = FitModel::OfCurve(0, stored);
  EXPECT_EQ(model.Uses(), 0b1110);  // B, C and D, not A
  EXPECT_EQ(model.Text(), "B+C*X+D*X^2");
}

// Curves that round a coefficient to a whole number: started off the whole values, the fit varies
// the others alone and its model is the drawn curve, negative X included.
struct WholeCase {
  const char* name;
  int index;
  std::vector<double> coefficients;  // the data's; the fit starts the first varied one 20% off
  CoefficientMask varied;
};

const WholeCase kWholeCases[] = {
    {"PolynomialDegree", 0, {2.4, 1, -0.5, 0.25}, 0b1110},
    {"OddRoot", 1, {1.5, 1.4, 2.6}, 0b1},          // A x^(1/3)
    {"NegativeRatio", 1, {1.5, -2.2, 3.3}, 0b1},   // A x^(-2/3)
    {"EvenRootOfNegative", 1, {1.5, 0.6, 1.5}, 0b1},  // A x^(1/2), 0 below X = 0
    {"PowerSinHalfToEven", 14, {1.2, 1.1, 0.2, 2.5}, 0b111},   // D = 2
    {"PowerSinReciprocal", 14, {1.2, 1.1, 0.2, -1.6}, 0b111},  // D = -2
};

TEST(FitModel, WholeNumberCoefficientsAreReadAsTheDrawnCurveRoundsThem) {
  for (const WholeCase& row : kWholeCases) {
    SCOPED_TRACE(row.name);
    Coefficients drawn{};
    for (std::size_t k = 0; k < row.coefficients.size(); ++k) drawn[k] = Real6(static_cast<Extended>(row.coefficients[k]));
    const auto index = static_cast<std::uint8_t>(row.index);
    const auto curve = CurveFunctionAt(index);
    MeasuredData data;
    for (int i = -8; i <= 8; ++i) {
      if (i == 0) continue;
      const Extended x = 0.25L * i;
      data.X.push_back(x);
      data.Y.push_back(curve(drawn, Real6(x)));
    }
    const std::size_t first = static_cast<std::size_t>(std::countr_zero(row.varied));
    Coefficients start = drawn;
    start[first] = Real6(static_cast<Extended>(drawn[first]) * 1.2L);
    EXPECT_EQ(fit::FitCurveVaried(index, start), row.varied);
    FitRequest request{FitModel::OfCurve(index, start)};
    for (std::size_t k = 0; k < 10; ++k) request.Start[k] = start[k];
    request.Vary = fit::FitCurveVaried(index, start);
    const FitResult result = FitMeasuredData(request, data);
    Coefficients fitted{};
    for (std::size_t k = 0; k < 10; ++k) fitted[k] = Real6(result.Values[k]);
    for (std::size_t i = 0; i < data.Size(); ++i) {
      Extended value = 0;
      ASSERT_TRUE(request.Model.Evaluate(result.Values, data.X[i], 0, value, nullptr));
      const Extended reference = curve(fitted, Real6(data.X[i]));
      EXPECT_NEAR(static_cast<double>(value), static_cast<double>(reference),
                  static_cast<double>(kValueTolerance * (std::fabs(reference) + 1)))
          << "at x = " << static_cast<double>(data.X[i]);
    }
    EXPECT_NEAR(static_cast<double>(result.Values[first]), row.coefficients[first], 1e-8);
  }
}

struct FormulaCase {
  const char* text;
  std::vector<double> coefficients;
  std::vector<double> xs;
};

// Every operation of the program and every function of the language.
const std::vector<FormulaCase> kFormulaCases = {
    {"A+B*X-C/X", {1.5, -0.5, 2}, {-1, 0.5, 2}},
    {"-A*X^3+B^2", {1.5, -0.5}, {-1, 0.5, 2}},
    {"A^X+X^B+A^B", {1.5, 2.5}, {0.5, 2}},
    {"sin(A*X)+cos(B*X)+tan(C*X)+sec(A*X)", {0.5, 0.7, 0.3}, {-1, 0.5, 2}},
    {"exp(A*X)+ln(B*X)+log10(C*X)+sqrt(A*X)", {0.5, 0.7, 0.3}, {0.5, 2}},
    {"abs(A*X)+sinh(B*X)+cosh(C*X)+tanh(A*X)+coth(B*X)", {0.5, 0.7, 0.3}, {-1, 0.5, 2}},
    {"arcsin(A*X)+arccos(B*X)+arctan(C*X)", {0.3, 0.2, 0.3}, {-1, 0.5, 2}},
    {"min(A*X,B)+max(A,B*X)+atan2(A*X,B-X)", {0.3, 0.2}, {-1, 0.5, 2}},
    {"A*exp(-B*X)+C*exp(-D*X)+E/(1+F*X)", {2, 0.5, 1, 0.1, 3, 0.25}, {0.5, 2, 5}},
};

TEST(FitModel, FormulasHaveTheirValueAndDerivatives) {
  for (const FormulaCase& row : kFormulaCases) {
    SCOPED_TRACE(row.text);
    const auto formula = CompileFormula(row.text, FormulaVariables::X);
    const FitModel model = FitModel::OfFormula(formula);
    EXPECT_EQ(model.Text(), row.text);
    Coefficients stored{};
    FitCoefficients c{};
    for (std::size_t k = 0; k < row.coefficients.size(); ++k) {
      stored[k] = Real6(row.coefficients[k]);
      c[k] = stored[k];
    }
    for (double x : row.xs) {
      Extended value = 0;
      ASSERT_TRUE(model.Evaluate(c, x, 0, value, nullptr));
      const Extended plain = EvaluateFormulaPlain(formula->Program, stored, Real6(x), Real6());
      EXPECT_NEAR(static_cast<double>(value), static_cast<double>(plain),
                  static_cast<double>(kValueTolerance * std::fabs(plain)));
      ExpectSlopesAgree(model, c, x);
    }
  }
}

struct SubsetCase {
  const char* text;
  CoefficientMask vary;
};

// Numbers, X and coefficients on either side of every operation, with some coefficients held:
// those varied have the derivatives they have when all vary, and their difference quotients.
const std::vector<SubsetCase> kSubsetCases = {
    {"2/A-X/B+3*C-(X-A)*B+A/2-C^2/X", 0b001},
    {"2/A-X/B+3*C-(X-A)*B+A/2-C^2/X", 0b110},
    {"(2-A)*(X+B)/(C-1)-(-B)+X-C", 0b010},
    {"(2-A)*(X+B)/(C-1)-(-B)+X-C", 0b101},
    {"A*exp(-((X-B)/C)^2/2)+D+E*X", 0b10110},
    {"sin(2)*B+cos(A*X)^3-min(X,A)+max(B,2)+sqrt(D)", 0b011},
};

TEST(FitModel, HeldCoefficientsLeaveTheOthersDerivatives) {
  const FitCoefficients c = {0.7L, 1.3L, -0.4L, 0.25L, 0.6L};
  for (const SubsetCase& row : kSubsetCases) {
    SCOPED_TRACE(row.text);
    const FitModel model = FitModel::OfFormula(CompileFormula(row.text, FormulaVariables::X));
    for (double x : {-0.5, 0.75, 2.0}) {
      FitCoefficients some{}, all{};
      Extended value = 0, valueAll = 0;
      ASSERT_TRUE(model.Evaluate(c, x, row.vary, value, &some));
      ASSERT_TRUE(model.Evaluate(c, x, model.Uses(), valueAll, &all));
      EXPECT_EQ(value, valueAll);
      for (int k = 0; k < 10; ++k) {
        const auto at = static_cast<std::size_t>(k);
        if (!(row.vary >> k & 1u)) {
          EXPECT_EQ(some[at], 0) << "coefficient " << static_cast<char>('A' + k) << " is held";
          continue;
        }
        EXPECT_EQ(some[at], all[at]) << "coefficient " << static_cast<char>('A' + k) << " at x = " << x;
        const Extended quotient = test::DifferenceQuotient(model, c, x, k);
        EXPECT_NEAR(static_cast<double>(some[at]), static_cast<double>(quotient),
                    static_cast<double>(kSlopeTolerance * (std::fabs(quotient) + std::fabs(value) + 1e-3L)));
      }
    }
  }
}

struct FaultCase {
  const char* text;
  double x;
};

// A domain fault, a division by zero and an overflow each make the evaluation false, with or
// without derivatives.
const std::vector<FaultCase> kFaultCases = {
    {"ln(A*X)", -1}, {"sqrt(A-X)", 3}, {"A/(X-1)", 1}, {"exp(A*X)", 20000}, {"(A*X)^B", -2}, {"arcsin(A*X)", 2},
};

TEST(FitModel, AFaultOfTheModelIsFalse) {
  for (const FaultCase& row : kFaultCases) {
    SCOPED_TRACE(row.text);
    const FitModel model = FitModel::OfFormula(CompileFormula(row.text, FormulaVariables::X));
    FitCoefficients c{};
    c[0] = 1;
    c[1] = 0.5L;
    FitCoefficients gradient{};
    Extended value = 0;
    EXPECT_FALSE(model.Evaluate(c, row.x, 0, value, nullptr));
    EXPECT_FALSE(model.Evaluate(c, row.x, model.Uses(), value, &gradient));
  }
  Coefficients stored{};
  stored[0] = Real6(1.0L);
  stored[1] = Real6(1.0L);
  const FitModel ln = FitModel::OfCurve(4, stored);
  FitCoefficients c{1, 1};
  Extended value = 0;
  EXPECT_FALSE(ln.Evaluate(c, -1, 0, value, nullptr));
  // Below 0 the power is real at the whole exponent D is read as; D itself is never varied, so
  // it changes nothing there.
  stored[3] = Real6(2.0L);
  const FitModel powerSin = FitModel::OfCurve(14, stored);
  const FitCoefficients p{1, 1, 0, 2};
  FitCoefficients gradient{};
  EXPECT_TRUE(powerSin.Evaluate(p, -1.5L, 0, value, nullptr));
  EXPECT_TRUE(powerSin.Evaluate(p, -1.5L, 0b0111, value, &gradient));
  EXPECT_TRUE(powerSin.Evaluate(p, -1.5L, 0b1111, value, &gradient));
  EXPECT_EQ(gradient[3], 0);
}

TEST(FitModel, ANonVariedCoefficientKeepsItsGradientElement) {
  const FitModel model = FitModel::OfFormula(CompileFormula("A*X+B", FormulaVariables::X));
  FitCoefficients c{2, 3};
  FitCoefficients gradient{};
  gradient[1] = 42;
  Extended value = 0;
  ASSERT_TRUE(model.Evaluate(c, 5, 1, value, &gradient));
  EXPECT_EQ(value, 13);
  EXPECT_EQ(gradient[0], 5);
  EXPECT_EQ(gradient[1], 42);
}

// Many points at once, split over threads where there are enough, give the same bytes as the
// points one by one: for a formula, whose columns are set up once, and for a catalogue curve.
TEST(FitModel, TheColumnsOfManyPointsAreThoseOfEachPoint) {
  Coefficients stored{};
  stored[0] = Real6(1.5L);
  stored[1] = Real6(0.75L);
  stored[2] = Real6(-0.25L);
  const FitModel models[] = {FitModel::OfFormula(CompileFormula("A*exp(-B*X)+C*X^2", FormulaVariables::X)),
                             FitModel::OfCurve(6, stored)};
  MeasuredData data;
  for (int i = 0; i < 40000; ++i) {
    data.X.push_back(-2 + i * 1e-4L);
    data.Y.push_back(std::sin(static_cast<Extended>(i)));
  }
  for (const FitModel& model : models) {
    SCOPED_TRACE(model.Text());
    FitRequest request{model};
    request.Start = {1.5L, 0.75L, -0.25L};
    request.Vary = 0b101;  // A and C
    const fit::FitProblem problem(request, data);
    fit::Vector c(2), r;
    c << 1.5L, -0.25L;
    fit::Matrix jacobian;
    ASSERT_TRUE(problem.Jacobian(c, r, jacobian));
    fit::Vector plain;
    ASSERT_TRUE(problem.Residuals(c, plain));
    for (std::size_t i = 0; i < data.Size(); i += 997) {
      FitCoefficients gradient{};
      Extended value = 0;
      ASSERT_TRUE(model.Evaluate(request.Start, data.X[i], request.Vary, value, &gradient));
      const auto row = static_cast<Eigen::Index>(i);
      EXPECT_EQ(r[row], value - data.Y[i]);
      EXPECT_EQ(plain[row], value - data.Y[i]);
      EXPECT_EQ(jacobian(row, 0), gradient[0]);
      EXPECT_EQ(jacobian(row, 1), gradient[2]);
    }
  }
}

}  // namespace
}  // namespace veltrana
