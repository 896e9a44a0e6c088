// SPDX-License-Identifier: GPL-2.0-or-later
// Typed formulas: those that spell a catalogue entry without its intermediate roundings give the
// entry's bytes; texts that do not parse are refused at the right column; domain faults give 0
// and the two arithmetic errors are raised as the catalogue raises them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "core/Errors.h"
#include "core/FloatOps.h"
#include "functions/CurveFunctions.h"
#include "functions/Formula.h"
#include "functions/FormulaEvaluator.h"
#include "functions/FormulaFunctions.h"
#include "functions/FormulaSteps.h"
#include "functions/ListFunctions.h"
#include "functions/SurfaceFunctions.h"
#include "tests/functions/FunctionCases.h"

namespace veltrana::test {
namespace {

// Checks the formula compiler and evaluator at three points: against the built-in functions they
// can spell, against exact values, and against the messages given for texts they refuse. A text
// goes through CompileFormula once, and the resulting Program is then run by EvaluateFormula with
// coefficients, x and y. Outcome reduces a run to a pair of a Result and the six stored bytes, so
// a value and a raised error are compared in the same way. The tables hold one row per case and
// feed the parameterized tests that follow them. The last tests look at the compiled instructions
// and at the list positions where a formula takes its place beside the catalogue.
enum class Result { Bytes, Overflow, ZeroDivide, Invalid };

// The value's six bytes, or which error was raised.
template <typename Call>
std::pair<Result, std::uint64_t> Outcome(Call call) {
  try {
    std::uint8_t b[6];
    // The call and the conversion to bytes both stand inside the try, so a float error from either
    // becomes a Result instead of ending the test.
    call().ToBytes(b);
    // Only six of the eight bytes are filled by the copy. Starting from 0 keeps the other two
    // equal in each result, without which equal values could compare as different.
    std::uint64_t bits = 0;
    std::memcpy(&bits, b, 6);
    return {Result::Bytes, bits};
  } catch (const FloatOverflow&) {
    // The second member is 0 for an error, so two runs that raise the same error compare equal as
    // whole pairs.
    return {Result::Overflow, 0};
  } catch (const FloatZeroDivide&) {
    return {Result::ZeroDivide, 0};
  } catch (const FloatInvalid&) {
    // No row of kValues expects Invalid, so there it shows up as a mismatch with a name instead of
    // an uncaught exception.
    return {Result::Invalid, 0};
  }
}

// One formula text and the catalogue function it spells. A row sets either Curve or Surface and
// leaves the other null; the test calls Curve when it is set and Surface otherwise, so a row with
// both null would call a null pointer.
struct SpellingCase {
  const char* Name;
  const char* Text;
  FormulaVariables Variables;
  CurveFunction Curve;
  SurfaceFunction Surface;
  Extended MinDivisor;  // coefficients A and B are kept at least this large in magnitude
};

// The order of the terms matters. Floating-point addition is not associative, so B*X+A+C*Y and
// A+B*X+C*Y can differ in their last bits, and the comparison is of bytes. The two quadrics need a
// MinDivisor because the catalogue takes 1 in place of a divisor smaller than 0.001 in magnitude,
// while the typed text divides by the coefficient as it is.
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
  // The fixed seed restarts the same sequence for each row. The number of draws per step does not
  // depend on the row, so a failure can be repeated and rows see the same coefficients before the
  // divisor bound is applied.
  std::mt19937_64 random(20261225);
  // Ordinary ranges, large arguments where the sine's reduction matters, and tiny ones.
  const Extended scales[] = {3, 100, 1e6L, 1e15L, 1e-30L};
  int compared = 0;
  for (const Extended scale : scales) {
    std::uniform_real_distribution<double> argument(-1.0, 1.0);
    std::uniform_real_distribution<double> coefficient(-1000.0, 1000.0);
    for (int i = 0; i < 400; ++i) {
      Coefficients c{};
      // Going through float first gives the coefficients single precision, the precision a typed
      // grid cell holds, before they are stored as Real6.
      for (Real6& k : c) k = Real6(static_cast<float>(coefficient(random)));
      // Only A and B are looked at, as they are the divisors in X/A and Y/B. With a bound of 0.001
      // a drawn 0.0004 becomes 1.5; with a bound of 0 the test is never true and the drawn values
      // stay.
      for (int k = 0; k < 2; ++k)
        if (std::fabs(static_cast<Extended>(c[k])) < s.MinDivisor) c[k] = Real6(1.5L);
      // The scaled argument is rounded to Real6 before either side sees it, so both start from
      // identical bits and a difference can only come from the calculation.
      const Real6 x(argument(random) * scale);
      const Real6 y(argument(random) * scale);
      // A curve takes no y, yet y is drawn for curve rows too, which keeps the random sequence in
      // step between rows.
      const auto expected = s.Curve ? Outcome([&] { return s.Curve(c, x); })
                                    : Outcome([&] { return s.Surface(c, x, y); });
      const auto actual = Outcome([&] { return EvaluateFormula(formula->Program, c, x, y); });
      ASSERT_EQ(actual, expected) << s.Text << " at x = " << static_cast<double>(x) << ", y = " << static_cast<double>(y);
      ++compared;
    }
  }
  // 5 scales of 400 points make 2000. The count fails if a change to the loops makes them compare
  // fewer points; a mismatch has already left the test at the assertion above.
  EXPECT_EQ(compared, 2000);
}

// The row's Name becomes part of the test's name, so it has to be unique in the table and keep to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Catalogue, FormulaSpelling, ::testing::ValuesIn(kSpellings),
                         [](const auto& row) { return std::string(row.param.Name); });

struct ParseErrorCase {
  const char* Name;
  const char* Text;
  FormulaVariables Variables;
  // Counted from 1. A fault at the end of the text is placed one past the last character: "A*X+"
  // has 4 characters and reports column 5.
  int Column;
  // A part of the message that must occur somewhere in it, not the whole text; the Empty row
  // happens to give the full sentence.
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
    {"TooDeep", "(((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((X)))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))",
     FormulaVariables::X, 62, "at most 60 levels"},
    {"TooManySigns", "-------------------------------------------------------------X", FormulaVariables::X, 62,
     "at most 60 levels"},
    {"OneArgumentOfTwo", "atan2(X)", FormulaVariables::X, 8, "expected \",\" and argument 2 of atan2, found \")\""},
    {"ThreeArgumentsOfTwo", "min(1,2,3)", FormulaVariables::X, 8,
     "expected \")\" after the 2 arguments of min, found \",\""},
    {"TwoArgumentsOfOne", "sin(1,2)", FormulaVariables::X, 6, "expected \")\" or an operator, found \",\""},
    {"CommaOutsideAFunction", "1,2", FormulaVariables::X, 2, "expected an operator or the end of the formula"},
};

class FormulaParseError : public ::testing::TestWithParam<ParseErrorCase> {};

TEST_P(FormulaParseError, NamesTheColumnAndWhatWasExpected) {
  const ParseErrorCase& p = GetParam();
  try {
    CompileFormula(p.Text, p.Variables);
    // FAIL records the failure and returns from the test without throwing, so the handler below
    // cannot take it for a refusal.
    FAIL() << "accepted: " << p.Text;
  } catch (const FormulaError& e) {
    EXPECT_EQ(e.Column(), p.Column) << e.what();
    EXPECT_NE(std::string(e.what()).find(p.Message), std::string::npos) << e.what();
    // Searching backwards from position 0 can match only at the very start, so this asks that the
    // message begin with the column and not merely mention it.
    EXPECT_EQ(std::string(e.what()).rfind("Column " + std::to_string(p.Column) + " of the formula: ", 0), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, FormulaParseError, ::testing::ValuesIn(kParseErrors),
                         [](const auto& row) { return std::string(row.param.Name); });

// The limit the message names is the limit applied: 60 levels of brackets (or signs) are read.
TEST(FormulaParse, ReadsSixtyLevels) {
  const std::string brackets = std::string(60, '(') + "X" + std::string(60, ')');
  const auto f = CompileFormula(brackets, FormulaVariables::X);
  EXPECT_EQ(static_cast<Extended>(EvaluateFormula(f->Program, {}, Real6(3.0L), Real6())), 3);
  const auto signs = CompileFormula(std::string(60, '-') + "X", FormulaVariables::X);
  EXPECT_EQ(static_cast<Extended>(EvaluateFormula(signs->Program, {}, Real6(3.0L), Real6())), 3);
  const auto calls = CompileFormula("sin(" + std::string(58, '(') + "X" + std::string(59, ')'), FormulaVariables::X);
  EXPECT_EQ(static_cast<Extended>(EvaluateFormula(calls->Program, {}, Real6(0.0L), Real6())), 0);
}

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
  // Empty braces leave the coefficients at 0, which suits the rows whose text names none.
  Coefficients C;
  Extended X, Y;
  Result Expected;
  // Rounded to Real6 before the comparison, so a value without an exact binary form, such as 17.7,
  // can be given here.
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
    {"WholePowerOfNegative", "X^A-9", Coef({2}), -3, 0, Result::Bytes, 0},
    {"ZeroToTheZero", "X^0", {}, 0, 0, Result::Bytes, 1},
    // A general power is exact wherever its value is an extended number, so it can cancel exactly.
    {"GeneralPowerCancelsExactly", "1/(10^X-100)", {}, 2, 0, Result::ZeroDivide, 0},
    {"GeneralPowerOfTwoCancelsExactly", "1/(2^X-8)", {}, 3, 0, Result::ZeroDivide, 0},
    {"GeneralPowerBeyondDoubles", "3^X-12157665459056928801", {}, 40, 0, Result::Bytes, 0},
    {"GeneralPowerOfTen", "10^X-1e20", {}, 20, 0, Result::Bytes, 0},
    {"ComputedWholeExponentOfNegative", "(-2)^(3^X)", {}, 1, 0, Result::Bytes, -8},
    {"OddWholeExponentOfNegative", "X^A", Coef({3}), -2, 0, Result::Bytes, -8},
    {"NegativeWholeExponentOfNegative", "X^A", Coef({-3}), -2, 0, Result::Bytes, -0.125L},
    {"HugeEvenExponentOfMinusOne", "X^A", Coef({1e30L}), -1, 0, Result::Bytes, 1},
    {"HugeExponentOfNegativeOverflows", "X^A", Coef({1e30L}), -2, 0, Result::Overflow, 0},
    {"HugeExponentOfNegativeFraction", "X^A", Coef({1e30L}), -0.5L, 0, Result::Bytes, 0},
    {"GeneralPowerBelowTheRange", "X^A", Coef({-5000}), 10, 0, Result::Bytes, 0},
    {"GeneralPowerBeyondTheRange", "X^A", Coef({5000}), 10, 0, Result::Overflow, 0},
    {"CubeRootOfNegativeIsOutsideTheDomain", "X^(1/3)", {}, -8, 0, Result::Bytes, 0},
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
    // An overflow is raised by the operation that makes it, even when a later one would bring the
    // value back into range or turn it into a not-a-number.
    {"OverflowThenReciprocal", "1/(X^1000*X^1000*X^1000*X^1000*X^1000)", {}, 10, 0, Result::Overflow, 0},
    {"OverflowThenArctan", "arctan(X^1000*X^1000*X^1000*X^1000*X^1000)", {}, 10, 0, Result::Overflow, 0},
    {"OverflowThenTanh", "tanh(X^1000*X^1000*X^1000*X^1000*X^1000)", {}, 10, 0, Result::Overflow, 0},
    {"OverflowInADivisor", "X/sinh(X)", {}, 20000, 0, Result::Overflow, 0},
    {"OverflowThenNotANumber", "exp(sin(cosh(exp(1770))))", {}, 0, 0, Result::Overflow, 0},
    {"OverflowThenExpOfMinus", "exp(-cosh(X))", {}, 20000, 0, Result::Overflow, 0},
    {"OverflowOfAPower", "X^A", Coef({2000}), 1e10L, 0, Result::Overflow, 0},
    {"OverflowThenMin", "min(exp(X), 1)", {}, 20000, 0, Result::Overflow, 0},
    {"CothOfASubnormal", "coth(1e-4940)", {}, 0, 0, Result::Overflow, 0},
    {"LiteralPowerOverflowsBeforeReciprocal", "X^-1000", {}, 1e10L, 0, Result::Overflow, 0},
    // A negative literal power whose product falls below the extended range is a division by zero.
    {"NegativeLiteralPowerUnderflows", "X^-1000", {}, 1e-5L, 0, Result::ZeroDivide, 0},
    {"NegativeLiteralPowerInRange", "X^-1000*1e1000", {}, 10, 0, Result::Bytes, 1},
    // A literal below the normal range keeps its value.
    {"SubnormalLiteral", "log10(1e-4940)", {}, 0, 0, Result::Bytes, -4940},
    {"ReciprocalOfSubnormalLiteral", "1/1e-4940", {}, 0, 0, Result::Overflow, 0},
    {"LiteralBelowEveryNumber", "1e-4960*X", {}, 1, 0, Result::Bytes, 0},
    // The first fault in reading order decides: a domain fault before an error makes the value 0.
    {"DomainFaultBeforeZeroDivide", "ln(X)+1/(X-X)", {}, -1, 0, Result::Bytes, 0},
    {"ZeroDivideBeforeDomainFault", "1/(X-X)+ln(X)", {}, -1, 0, Result::ZeroDivide, 0},
    {"DomainFaultBeforeOverflow", "sqrt(X)*exp(-X*1e5)", {}, -1, 0, Result::Bytes, 0},
    {"OverflowBeforeDomainFault", "exp(-X*1e5)*sqrt(X)", {}, -1, 0, Result::Overflow, 0},
    {"DomainFaultBeforeResultOverflow", "X*X+arcsin(2)", {}, 1e20L, 0, Result::Bytes, 0},
    {"DomainFaultInsideAFunction", "coth(ln(X))", {}, 0, 0, Result::Bytes, 0},
    {"DomainFaultBeforePowerOfZero", "sqrt(X)+0^X", {}, -2, 0, Result::Bytes, 0},
    // Functions of two arguments.
    {"MinOfTwo", "min(X, 2)", {}, 3, 0, Result::Bytes, 2},
    {"MaxOfTwo", "max(X, 2)", {}, 3, 0, Result::Bytes, 3},
    {"MinOfExpressions", "min(X*X, -X)+max(1,2)*3", {}, -4, 0, Result::Bytes, 10},
    // Equal arguments give the first, so a zero keeps its sign, which atan2 shows (pi or -pi).
    {"MinOfZeroAndMinusZero", "atan2(min(0, -0), -1)/pi", {}, 0, 0, Result::Bytes, 1},
    {"MinOfMinusZeroAndZero", "atan2(min(-0, 0), -1)/pi", {}, 0, 0, Result::Bytes, -1},
    {"MaxOfZeroAndMinusZero", "atan2(max(0, -0), -1)/pi", {}, 0, 0, Result::Bytes, 1},
    {"MaxOfMinusZeroAndZero", "atan2(max(-0, 0), -1)/pi", {}, 0, 0, Result::Bytes, -1},
    {"Atan2OfAxis", "atan2(1, 0)*2/pi", {}, 0, 0, Result::Bytes, 1},
    {"Atan2SecondQuadrant", "atan2(1, -1)/pi", {}, 0, 0, Result::Bytes, 0.75L},
    {"Atan2ThirdQuadrant", "atan2(-1, -1)/pi", {}, 0, 0, Result::Bytes, -0.75L},
    {"Atan2OfOrigin", "atan2(X, X)", {}, 0, 0, Result::Bytes, 0},
    {"Atan2OfNegativeXAxis", "atan2(0, -2)/pi", {}, 0, 0, Result::Bytes, 1},
    {"Atan2AfterADomainFault", "atan2(ln(X), 1)", {}, -1, 0, Result::Bytes, 0},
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
  // The plain postfix loop follows the same rules.
  EXPECT_EQ(Outcome([&] { return EvaluateFormulaPlain(f->Program, v.C, Real6(v.X), Real6(v.Y)); }), actual) << v.Text;
}

INSTANTIATE_TEST_SUITE_P(Cases, FormulaValue, ::testing::ValuesIn(kValues),
                         [](const auto& row) { return std::string(row.param.Name); });

// Every named function at arguments whose values are known constants (to 20 digits, beyond the
// 12 a Real6 holds), so a function that computes another one's value, or swaps its arguments, or
// drops a sign, is caught. Each value is the formula's at X = Arg (and A = Arg2).
struct FunctionValueCase {
  const char* Name;  // the function's own name: every function of the language needs a row
  const char* Text;
  Extended Arg, Arg2;
  Extended Value;
};

const FunctionValueCase kFunctionValues[] = {
    {"sin", "sin(X)", 1, 0, 0.84147098480789650665L},
    {"sin", "sin(X)", -0.5L, 0, -0.47942553860420300027L},
    {"cos", "cos(X)", 1, 0, 0.54030230586813971740L},
    {"cos", "cos(X)", -2, 0, -0.41614683654714238700L},
    {"tan", "tan(X)", 1, 0, 1.5574077246549022305L},
    {"tan", "tan(X)", -2, 0, 2.1850398632615189916L},
    {"sec", "sec(X)", 1, 0, 1.8508157176809256179L},
    {"sec", "sec(X)", 2, 0, -2.4029979617223809897L},
    {"exp", "exp(X)", 1, 0, 2.7182818284590452354L},
    {"exp", "exp(X)", -2, 0, 0.13533528323661269189L},
    {"ln", "ln(X)", 2, 0, 0.69314718055994530942L},
    {"ln", "ln(X)", 0.5L, 0, -0.69314718055994530942L},
    {"log10", "log10(X)", 2, 0, 0.30102999566398119521L},
    {"log10", "log10(X)", 1000, 0, 3},
    {"sqrt", "sqrt(X)", 2, 0, 1.4142135623730950488L},
    {"sqrt", "sqrt(X)", 0.25L, 0, 0.5L},
    {"abs", "abs(X)", -3.5L, 0, 3.5L},
    {"abs", "abs(X)", 2, 0, 2},
    {"sinh", "sinh(X)", 1, 0, 1.1752011936438014569L},
    {"sinh", "sinh(X)", -2, 0, -3.6268604078470187677L},
    {"cosh", "cosh(X)", 1, 0, 1.5430806348152437785L},
    {"cosh", "cosh(X)", -2, 0, 3.7621956910836314596L},
    {"tanh", "tanh(X)", 1, 0, 0.76159415595576488812L},
    {"tanh", "tanh(X)", -2, 0, -0.96402758007581688395L},
    {"coth", "coth(X)", 1, 0, 1.3130352854993313036L},
    {"coth", "coth(X)", -2, 0, -1.0373147207275480959L},
    {"arcsin", "arcsin(X)", 0.5L, 0, 0.52359877559829887308L},
    {"arcsin", "arcsin(X)", -1, 0, -1.5707963267948966192L},
    {"arccos", "arccos(X)", 0.5L, 0, 1.0471975511965977462L},
    {"arccos", "arccos(X)", -1, 0, 3.1415926535897932385L},
    {"arctan", "arctan(X)", 1, 0, 0.78539816339744830962L},
    {"arctan", "arctan(X)", -2, 0, -1.1071487177940905030L},
    {"min", "min(X, A)", 2, -3, -3},
    {"min", "min(X, A)", -2, 3, -2},
    {"max", "max(X, A)", 2, -3, 2},
    {"max", "max(X, A)", -2, 3, 3},
    {"atan2", "atan2(X, A)", 1, 2, 0.46364760900080611621L},
    {"atan2", "atan2(X, A)", 2, -1, 2.0344439357957027354L},
    {"atan2", "atan2(X, A)", -1, -1, -2.3561944901923449288L},
};

class FormulaFunctionValue : public ::testing::TestWithParam<FunctionValueCase> {};

TEST_P(FormulaFunctionValue, IsTheFunctionsOwnValue) {
  const FunctionValueCase& v = GetParam();
  const auto f = CompileFormula(v.Text, FormulaVariables::X);
  const Coefficients c = Coef({v.Arg2});
  EXPECT_EQ(Outcome([&] { return EvaluateFormula(f->Program, c, Real6(v.Arg), Real6()); }),
            Outcome([&] { return Real6(v.Value); }))
      << v.Text << " at " << static_cast<double>(v.Arg);
  EXPECT_EQ(Outcome([&] { return EvaluateFormulaPlain(f->Program, c, Real6(v.Arg), Real6()); }),
            Outcome([&] { return Real6(v.Value); }))
      << v.Text << " at " << static_cast<double>(v.Arg);
}

INSTANTIATE_TEST_SUITE_P(Functions, FormulaFunctionValue, ::testing::ValuesIn(kFunctionValues),
                         [](const auto& row) { return std::string(row.param.Name) + std::to_string(row.index); });

TEST(FormulaFunctionValue, EveryFunctionHasValueRows) {
  for (const FormulaFunction& f : FormulaFunctions()) {
    int rows = 0;
    for (const FunctionValueCase& v : kFunctionValues) rows += std::string(v.Name) == f.Name;
    EXPECT_GE(rows, 2) << f.Name;
  }
}

// The language's exponential gives the library's own bits of the extended value, which the held
// result would hide, also where it skips the library far below the range.
TEST(FormulaFunctionValue, ExpIsTheLibrarysValueAroundItsCut) {
  const FormulaFunction& exp = FormulaFunctions()[static_cast<std::size_t>(FormulaFunctionRow("exp"))];
  const struct {
    const char* what;
    Extended a;
  } cases[] = {
      {"an ordinary value", -2.5L},
      {"a denormal value", -11390.0L},
      {"half the last denormal", -11399.5L},
      {"just above the cut", std::nextafter(kExpZeroBelow, 0.0L)},
      {"at the cut", kExpZeroBelow},
      {"just below the cut", std::nextafter(kExpZeroBelow, -HUGE_VALL)},
      {"a Gaussian's tail, -125 squared", -15625.0L},
      {"far below", -1e4000L},
      {"beyond the top of the range", 11357.0L},
  };
  for (const auto& k : cases) {
    const Extended got = exp.Evaluate(&k.a), want = std::exp(k.a);
    EXPECT_EQ(std::memcmp(&got, &want, 10), 0) << k.what;
  }
}

// Equal arguments give the first one: min(0, -0) is +0 and min(-0, 0) is -0, max alike.
TEST(FormulaFunctionValue, MinAndMaxOfEqualZerosGiveTheFirst) {
  for (const char* name : {"min", "max"}) {
    const FormulaFunction& f = FormulaFunctions()[static_cast<std::size_t>(FormulaFunctionRow(name))];
    const Extended plusFirst[] = {0.0L, -0.0L}, minusFirst[] = {-0.0L, 0.0L};
    EXPECT_FALSE(std::signbit(f.Evaluate(plusFirst))) << name;
    EXPECT_TRUE(std::signbit(f.Evaluate(minusFirst))) << name;
  }
}

// Every power m^n of an odd m times a power of two that an extended number holds (m^n below
// 2^64) is given exactly, of either sign, against the product worked out in integers; so is every
// whole power of a power of two, negative exponents too.
TEST(FormulaProgram, GeneralPowersAreExactWhereTheValueIsAnExtendedNumber) {
  int checked = 0;
  for (std::uint64_t m = 3; m < 4096; m += 2) {
    unsigned __int128 p = m;
    for (int n = 1; p < (static_cast<unsigned __int128>(1) << 64); ++n, p *= m) {
      for (const int e : {0, -3, 7, -400, 300}) {
        const Extended base = std::ldexp(static_cast<Extended>(m), e);
        const Extended exact = std::ldexp(static_cast<Extended>(static_cast<std::uint64_t>(p)), e * n);
        ASSERT_EQ(formula::GeneralPower(base, n), exact) << m << "*2^" << e << " to the " << n;
        ASSERT_EQ(formula::GeneralPower(-base, n), n % 2 ? -exact : exact) << "-" << m << "*2^" << e << " to the " << n;
        ++checked;
      }
    }
  }
  for (int e = -100; e <= 100; ++e)
    for (int n = -40; n <= 40; ++n) {
      ASSERT_EQ(formula::GeneralPower(std::ldexp(1.0L, e), n), std::ldexp(1.0L, e * n)) << "2^" << e << " to the " << n;
      ++checked;
    }
  EXPECT_GT(checked, 50000);
}

TEST(FormulaProgram, IntegerLiteralExponentsAreMultipliedOutWithoutRounding) {
  // x^3 multiplied at extended precision differs from the catalogue's power held after each step
  // for some x; the formula keeps the unrounded product, e^(3 ln x) is not used either.
  const auto f = CompileFormula("X^3", FormulaVariables::X);
  // Two instructions, one for X and one for the power, mean that the literal 3 is held by the
  // power instruction and not loaded on its own. The assertion stops the test here if the size
  // differs, since the next line indexes Code[1].
  ASSERT_EQ(f->Program.Code.size(), 2u);
  EXPECT_EQ(f->Program.Code[1].Op, FormulaOp::IntegerPower);
  const Real6 x(1.0000001L);
  // Taken from the rounded x, not from the literal, so the product starts from the value the
  // evaluator receives. It is then rounded once, at the end.
  const Extended xe = x;
  EXPECT_EQ(static_cast<Extended>(EvaluateFormula(f->Program, {}, x, Real6())), static_cast<Extended>(Real6(xe * xe * xe)));
  // The value of A is not known when the text is compiled, so the general power has to be used
  // even if A later holds a whole number.
  const auto general = CompileFormula("X^A", FormulaVariables::X);
  EXPECT_EQ(general->Program.Code.back().Op, FormulaOp::Power);
}

TEST(ListFunctions, TheFormulaStandsAfterTheCatalogue) {
  const auto curve = CompileFormula("A*X", FormulaVariables::X);
  const auto surface = CompileFormula("X-Y", FormulaVariables::XY);
  // The list shows a formula as typed, behind "Y=" for a curve and "Z=" for a surface.
  EXPECT_EQ(CurveListText(kCurveFormulaIndex, curve.get()), "Y=A*X");
  EXPECT_EQ(SurfaceListText(kSurfaceFormulaIndex, surface.get()), "Z=X-Y");
  EXPECT_EQ(CurveListText(6, nullptr), "Y=Asin(BX+C) ");
  // With A = 3 and x = 2 the result is 6. The surface below names no coefficient, so empty ones
  // do, and 2-5 gives -3.
  EXPECT_EQ(static_cast<Extended>(CurveAt(kCurveFormulaIndex, curve)(Coef({3}), Real6(2.0L))), 6);
  EXPECT_EQ(static_cast<Extended>(SurfaceAt(kSurfaceFormulaIndex, surface)({}, Real6(2.0L), Real6(5.0L))), -3);
  EXPECT_EQ(CurveAt(6, nullptr).Function(), SinCurve);
  // The formula's own position is refused while there is no formula, and the position after it is
  // refused even when one is passed.
  EXPECT_THROW(CurveAt(kCurveFormulaIndex, nullptr), RefusedError);
  EXPECT_THROW(CurveAt(kCurveFormulaIndex + 1, curve), RefusedError);
  EXPECT_THROW(SurfaceAt(kSurfaceFormulaIndex + 1, surface), RefusedError);
}

}  // namespace
}  // namespace veltrana::test
