// SPDX-License-Identifier: GPL-2.0-or-later
// Typed formulas: those that spell a catalogue entry without its intermediate roundings give the
// entry's bytes; texts that do not parse are refused at the right column; domain faults give 0
// and the two arithmetic errors are raised as the catalogue raises them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "core/Errors.h"
#include "functions/CurveFunctions.h"
#include "functions/Formula.h"
#include "functions/FormulaEvaluator.h"
#include "functions/ListFunctions.h"
#include "functions/SurfaceFunctions.h"
#include "tests/functions/FunctionCases.h"

namespace veltrana::test {
namespace {

enum class Result { Bytes, Overflow, ZeroDivide, Invalid };

// The value's six bytes, or which error was raised.
template <typename Call>
std::pair<Result, std::uint64_t> Outcome(Call call) {
  try {
    std::uint8_t b[6];
    call().ToBytes(b);
    std::uint64_t bits = 0;
    std::memcpy(&bits, b, 6);
    return {Result::Bytes, bits};
  } catch (const FloatOverflow&) {
    return {Result::Overflow, 0};
  } catch (const FloatZeroDivide&) {
    return {Result::ZeroDivide, 0};
  } catch (const FloatInvalid&) {
    return {Result::Invalid, 0};
  }
}

struct SpellingCase {
  const char* Name;
  const char* Text;
  FormulaVariables Variables;
  CurveFunction Curve;
  SurfaceFunction Surface;
  Extended MinDivisor;  // coefficients A and B are kept at least this large in magnitude
};

const SpellingCase kSpellings[] = {
    {"Sine", "A*sin(B*X+C)", FormulaVariables::X, SinCurve, nullptr, 0},
    {"SineLowerCase", "a * SIN( b*x + c )", FormulaVariables::X, SinCurve, nullptr, 0},
    {"Plane", "B*X+A+C*Y", FormulaVariables::XY, nullptr, PlaneSurface, 0},
    {"CosSum", "A*cos(B*X)+C*cos(D*Y)", FormulaVariables::XY, nullptr, CosSumSurface, 0},
    {"CosWave", "A*cos((B*X+C*Y)+D)", FormulaVariables::XY, nullptr, CosWaveSurface, 0},
    {"Paraboloid", "(X/A)^2+(Y/B)^2", FormulaVariables::XY, nullptr, ParaboloidSurface, 0.001L},
    {"Saddle", "(x/a)^2-(y/b)^2", FormulaVariables::XY, nullptr, SaddleSurface, 0.001L},
};

class FormulaSpelling : public ::testing::TestWithParam<SpellingCase> {};

TEST_P(FormulaSpelling, GivesTheCatalogueEntrysBytes) {
  const SpellingCase& s = GetParam();
  const auto formula = CompileFormula(s.Text, s.Variables);
  std::mt19937_64 random(20261225);
  // Ordinary ranges, large arguments where the sine's reduction matters, and tiny ones.
  const Extended scales[] = {3, 100, 1e6L, 1e15L, 1e-30L};
  int compared = 0;
  for (const Extended scale : scales) {
    std::uniform_real_distribution<double> argument(-1.0, 1.0);
    std::uniform_real_distribution<double> coefficient(-1000.0, 1000.0);
    for (int i = 0; i < 400; ++i) {
      Coefficients c{};
      for (Real6& k : c) k = Real6(static_cast<float>(coefficient(random)));
      for (int k = 0; k < 2; ++k)
        if (std::fabs(static_cast<Extended>(c[k])) < s.MinDivisor) c[k] = Real6(1.5L);
      const Real6 x(argument(random) * scale);
      const Real6 y(argument(random) * scale);
      const auto expected = s.Curve ? Outcome([&] { return s.Curve(c, x); })
                                    : Outcome([&] { return s.Surface(c, x, y); });
      const auto actual = Outcome([&] { return EvaluateFormula(formula->Program, c, x, y); });
      ASSERT_EQ(actual, expected) << s.Text << " at x = " << static_cast<double>(x) << ", y = " << static_cast<double>(y);
      ++compared;
    }
  }
  EXPECT_EQ(compared, 2000);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, FormulaSpelling, ::testing::ValuesIn(kSpellings),
                         [](const auto& row) { return std::string(row.param.Name); });

struct ParseErrorCase {
  const char* Name;
  const char* Text;
  FormulaVariables Variables;
  int Column;
  const char* Message;
};

const ParseErrorCase kParseErrors[] = {
    {"Empty", "", FormulaVariables::X, 1,
     "Column 1 of the formula: expected a number, X, a coefficient A to J, pi, e, a function or \"(\", found the end "
     "of the formula"},
    {"TrailingOperator", "A*X+", FormulaVariables::X, 5, "found the end of the formula"},
    {"MissingBracket", "sin(X", FormulaVariables::X, 6, "expected \")\" or an operator"},
    {"ExtraBracket", "X)", FormulaVariables::X, 2, "expected an operator or the end of the formula, found \")\""},
    {"TwoOperands", "2 X", FormulaVariables::X, 3, "expected an operator or the end of the formula, found \"X\""},
    {"UnknownName", "A*foo(X)", FormulaVariables::X, 3, "found \"foo\""},
    {"FunctionWithoutBracket", "sin X", FormulaVariables::X, 5, "expected \"(\" after sin"},
    {"YInACurve", "X+Y", FormulaVariables::X, 3, "expected X, the one variable of a curve formula"},
    {"CoefficientBeyondJ", "K*X", FormulaVariables::X, 1, "found \"K\""},
    {"LonePoint", "1+.", FormulaVariables::X, 3, "found \".\""},
    {"BadCharacter", "X # 2", FormulaVariables::X, 3, "found \"#\""},
    {"MultiByteCountsOnce", "\xC3\xA9+X", FormulaVariables::X, 1, "found \"\xC3\xA9\""},
    {"ColumnAfterMultiByte", "sin(\xC3\xA9)", FormulaVariables::X, 5, "found \"\xC3\xA9\""},
    {"ExponentBeyondRange", "1e5000*X", FormulaVariables::X, 1, "expected a number within the extended range"},
    {"ExponentWithoutDigits", "2e", FormulaVariables::X, 2, "found \"e\""},
    {"SurfaceNamesY", "X+Z", FormulaVariables::XY, 3, "expected a number, X, Y, a coefficient"},
    {"TooDeep", "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((X))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))",
     FormulaVariables::X, 61, "at most 60 levels"},
};

class FormulaParseError : public ::testing::TestWithParam<ParseErrorCase> {};

TEST_P(FormulaParseError, NamesTheColumnAndWhatWasExpected) {
  const ParseErrorCase& p = GetParam();
  try {
    CompileFormula(p.Text, p.Variables);
    FAIL() << "accepted: " << p.Text;
  } catch (const FormulaError& e) {
    EXPECT_EQ(e.Column(), p.Column) << e.what();
    EXPECT_NE(std::string(e.what()).find(p.Message), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).rfind("Column " + std::to_string(p.Column) + " of the formula: ", 0), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, FormulaParseError, ::testing::ValuesIn(kParseErrors),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(FormulaParse, RefusesATextLongerThanTheLimit) {
  const std::string text(kFormulaMaxLength + 234, '1');
  try {
    CompileFormula(text, FormulaVariables::X);
    ADD_FAILURE() << "a formula longer than the limit was accepted";
  } catch (const FormulaError& e) {
    // The count typed, not a column; the caret goes to the first character beyond the limit.
    EXPECT_STREQ(e.what(), "The formula has 1234 characters; at most 1000 are accepted");
    EXPECT_EQ(e.Column(), 1001);
  }
  EXPECT_NO_THROW(CompileFormula(std::string(kFormulaMaxLength, '1'), FormulaVariables::X));
  // The limit counts characters: 600 two-byte letters are within it and fail on what they are.
  std::string letters;
  for (int i = 0; i < 600; ++i) letters += "\xC3\xA9";
  try {
    CompileFormula(letters, FormulaVariables::X);
    ADD_FAILURE() << "letters were accepted";
  } catch (const FormulaError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Column 1 of the formula: ", 0), 0u) << e.what();
  }
}

struct ValueCase {
  const char* Name;
  const char* Text;
  Coefficients C;
  Extended X, Y;
  Result Expected;
  Extended Value;  // for Result::Bytes: the exact value
};

const Extended kE = std::numbers::e_v<Extended>;

const ValueCase kValues[] = {
    // Grammar: precedence, signs, right-associative powers, constants and letters.
    {"Precedence", "1+2*3^2", {}, 0, 0, Result::Bytes, 19},
    {"MinusBindsLooserThanPower", "-X^2", {}, 3, 0, Result::Bytes, -9},
    {"PowerIsRightAssociative", "2^3^2", {}, 0, 0, Result::Bytes, 512},
    {"NegativeLiteralExponent", "X^-2", {}, 2, 0, Result::Bytes, 0.25L},
    {"SubtractionIsLeftAssociative", "10-3-2", {}, 0, 0, Result::Bytes, 5},
    {"CoefficientsAToJ", "A+B+C+D+E+F+G+H+I+J", Coef({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 0, 0, Result::Bytes, 55},
    {"CapitalEIsACoefficient", "E", Coef({0, 0, 0, 0, 7}), 0, 0, Result::Bytes, 7},
    {"LowerEIsEulersNumber", "ln(e)", {}, 0, 0, Result::Bytes, 1},
    {"NumberForms", "1.5e1+.5+2.+2E-1", {}, 0, 0, Result::Bytes, 17.7L},
    {"IntegerPowerOfNegative", "X^3", {}, -2, 0, Result::Bytes, -8},
    {"WholePowerOfNegative", "X^A", Coef({2}), -3, 0, Result::Bytes, static_cast<Extended>(Real6(std::exp(2 * std::log(3.0L))))},
    {"ZeroToTheZero", "X^0", {}, 0, 0, Result::Bytes, 1},
    {"Functions", "sqrt(abs(X))+arctan(0)+cosh(0)+log10(100)", {}, -16, 0, Result::Bytes, 7},
    // Domain faults make the whole formula 0, as the catalogue's guards do.
    {"LnOfZero", "1+ln(X)", {}, 0, 0, Result::Bytes, 0},
    {"LnOfNegative", "ln(X)", {}, -1, 0, Result::Bytes, 0},
    {"Log10OfNegative", "log10(X)", {}, -1, 0, Result::Bytes, 0},
    {"SqrtOfNegative", "5+sqrt(X)", {}, -1e-30L, 0, Result::Bytes, 0},
    {"FractionalPowerOfNegative", "X^0.5", {}, -4, 0, Result::Bytes, 0},
    {"GeneralPowerOfNegative", "X^A", Coef({1.5L}), -4, 0, Result::Bytes, 0},
    {"ArcsinOutside", "arcsin(X)", {}, 1.5L, 0, Result::Bytes, 0},
    {"ArccosOutside", "arccos(X)", {}, -1.5L, 0, Result::Bytes, 0},
    {"ArcsinAtOne", "arcsin(X)*2/pi", {}, 1, 0, Result::Bytes, 1},
    // Division by an exact zero and overflow.
    {"DivisionByZero", "1/X", {}, 0, 0, Result::ZeroDivide, 0},
    {"ZeroOverZero", "X/X", {}, 0, 0, Result::ZeroDivide, 0},
    {"NegativeLiteralPowerOfZero", "X^-1", {}, 0, 0, Result::ZeroDivide, 0},
    {"NegativePowerOfZero", "X^A", Coef({-0.5L}), 0, 0, Result::ZeroDivide, 0},
    {"CothAtZero", "coth(X)", {}, 0, 0, Result::ZeroDivide, 0},
    {"ResultBeyondReal6", "X*X", {}, 1e20L, 0, Result::Overflow, 0},
    {"ExpBeyondExtended", "exp(X)", {}, 20000, 0, Result::Overflow, 0},
    {"ExtendedOverflowThenLn", "ln(X^1000*X^1000-X^1000*X^1000)", {}, 1e10L, 0, Result::Overflow, 0},
    {"ExtendedOverflowBackInRange", "X^1000/X^999", {}, 1e10L, 0, Result::Overflow, 0},
    {"UnderflowIsZero", "X^10", {}, 1e-5L, 0, Result::Bytes, 0},
    {"SurfaceUsesY", "X*Y", {}, 3, 4, Result::Bytes, 12},
};

class FormulaValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FormulaValue, FollowsTheCataloguesRules) {
  const ValueCase& v = GetParam();
  const auto f = CompileFormula(v.Text, FormulaVariables::XY);
  const auto actual = Outcome([&] { return EvaluateFormula(f->Program, v.C, Real6(v.X), Real6(v.Y)); });
  EXPECT_EQ(actual.first, v.Expected) << v.Text;
  if (v.Expected == Result::Bytes) {
    const auto expected = Outcome([&] { return Real6(v.Value); });
    EXPECT_EQ(actual.second, expected.second) << v.Text;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FormulaValue, ::testing::ValuesIn(kValues),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(FormulaProgram, IntegerLiteralExponentsAreMultipliedOutWithoutRounding) {
  // x^3 multiplied at extended precision differs from the catalogue's power held after each step
  // for some x; the formula keeps the unrounded product, e^(3 ln x) is not used either.
  const auto f = CompileFormula("X^3", FormulaVariables::X);
  ASSERT_EQ(f->Program.Code.size(), 2u);
  EXPECT_EQ(f->Program.Code[1].Op, FormulaOp::IntegerPower);
  const Real6 x(1.0000001L);
  const Extended xe = x;
  EXPECT_EQ(static_cast<Extended>(EvaluateFormula(f->Program, {}, x, Real6())), static_cast<Extended>(Real6(xe * xe * xe)));
  const auto general = CompileFormula("X^A", FormulaVariables::X);
  EXPECT_EQ(general->Program.Code.back().Op, FormulaOp::Power);
}

TEST(ListFunctions, TheFormulaStandsAfterTheCatalogue) {
  const auto curve = CompileFormula("A*X", FormulaVariables::X);
  const auto surface = CompileFormula("X-Y", FormulaVariables::XY);
  EXPECT_EQ(CurveListText(kCurveFormulaIndex, curve.get()), "Y=A*X");
  EXPECT_EQ(SurfaceListText(kSurfaceFormulaIndex, surface.get()), "Z=X-Y");
  EXPECT_EQ(CurveListText(6, nullptr), "Y=Asin(BX+C) ");
  EXPECT_EQ(static_cast<Extended>(CurveAt(kCurveFormulaIndex, curve)(Coef({3}), Real6(2.0L))), 6);
  EXPECT_EQ(static_cast<Extended>(SurfaceAt(kSurfaceFormulaIndex, surface)({}, Real6(2.0L), Real6(5.0L))), -3);
  EXPECT_EQ(CurveAt(6, nullptr).Function(), SinCurve);
  EXPECT_THROW(CurveAt(kCurveFormulaIndex, nullptr), RefusedError);
  EXPECT_THROW(CurveAt(kCurveFormulaIndex + 1, curve), RefusedError);
  EXPECT_THROW(SurfaceAt(kSurfaceFormulaIndex + 1, surface), RefusedError);
}

}  // namespace
}  // namespace veltrana::test
