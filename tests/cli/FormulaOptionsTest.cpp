// SPDX-License-Identifier: GPL-2.0-or-later
// The typed formulas and the several curves of sample, eval and analyze: the same bytes and values
// as the window's parameters give, refused formulas as usage errors naming the column, and the
// rules of which option belongs to which curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/DiagramCurves.h"
#include "engine/Parameters.h"
#include "engine/SampleRequests.h"
#include "functions/FormulaFunctions.h"
#include "functions/ListFunctions.h"
#include "tests/support/RunCli.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

using test::CliRun;

// Runs the command in a temporary folder and compares the files it writes, byte for byte, with
// each other or with files the engine writes directly.
class FormulaOptionsTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.File(name); }
  static std::string Read(const std::string& path) { return test::ReadBytes(path); }
  // The command runs inside dir_, so "-o c.rlt" and Path("c.rlt") name the same file.
  CliRun Cli(const std::string& arguments) const { return test::RunCli(arguments, dir_.Path().string()); }
  // Writes the expected file through the engine, without the command line, and returns its bytes.
  // Each call overwrites reference.rlt, so tests must not use that name for output of their own.
  std::string Reference(Page page, const WorkingParameters& p, const CurveDiagram& d = {}) const {
    WriteSampleFile(page, Path("reference.rlt"), p, d);
    return Read(Path("reference.rlt"));
  }
  test::TempFolder dir_;
};

TEST_F(FormulaOptionsTest, FormulaSpellingTheCatalogueGivesItsFile) {
  ASSERT_EQ(Cli("sample --curve 6 --coef 2,3,0.5 --sample-x -5,7,0.01 -o c.rlt").exitCode, 0);
  const CliRun r = Cli("sample --curve-formula 'A*sin(B*X+C)' --coef 2,3,0.5 --sample-x -5,7,0.01 -o f.rlt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The range -5 to 7 by 0.01 has 1201 points. The size check keeps two empty or cut-off files
  // from passing as equal.
  EXPECT_GT(Read(Path("c.rlt")).size(), 6000u);
  EXPECT_EQ(Read(Path("f.rlt")), Read(Path("c.rlt")));
  // Byte equality depends on rounding, and adding the terms in another order may round
  // differently, so keep the formula's order as it is.
  ASSERT_EQ(Cli("sample --surface-formula 'B*X+A+C*Y' --coef 1,2,3 -o s.rlt").exitCode, 0);
  ASSERT_EQ(Cli("sample --surface 0 --coef 1,2,3 -o t.rlt").exitCode, 0);
  EXPECT_EQ(Read(Path("s.rlt")), Read(Path("t.rlt")));
}

TEST_F(FormulaOptionsTest, EvalAndAnalyzeTakeFormulas) {
  // 3 * 2^2 + 1 = 13.
  CliRun r = Cli("eval --curve-formula 'A*X^2+B' --coef 3,1 --x 2");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "13\n");
  // Lower-case x and y are accepted as the variables: 2 * 3 - 1 = 5.
  r = Cli("eval --surface-formula 'x*y-C' --coef 0,0,1 --x 2 --y 3");
  EXPECT_EQ(r.out, "5\n");
  r = Cli("eval --curve-formula 'ln(X)' --x -1");
  EXPECT_EQ(r.out, "0\n");  // a domain fault gives 0
  // Unlike the logarithm of a negative number, a division by zero is an error and ends with exit
  // code 1.
  r = Cli("eval --curve-formula '1/X' --x 0");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "veltrana-cli: Floating point division by zero\n");
  r = Cli("analyze zero --curve-formula 'X^2-2' --min 0 --max 2");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // This is 181/128, about 0.00015 below the square root of 2. The text pins where the search
  // stops, so a change to its steps or tolerance shows up here.
  EXPECT_EQ(r.out, "1.4140625\n");
  // Two functions for one analysis are a usage error, not a choice of the later one.
  r = Cli("analyze zero --curve-formula 'X^2-2' --curve 0");
  EXPECT_EQ(r.exitCode, 2);
}

// The help names every function of the language, with its arguments, and tells the domain rule as
// it is: a fault anywhere makes the whole formula 0, also inside max.
TEST_F(FormulaOptionsTest, HelpNamesEveryFunctionAndTheWholeFormulaDomainRule) {
  const CliRun help = Cli("--help");
  ASSERT_EQ(help.exitCode, 0);
  std::string text = help.out;
  // With line feeds turned into blanks, a phrase that wraps in the help is still found, and a word
  // at the start of a line also has a blank before it.
  std::replace(text.begin(), text.end(), '\n', ' ');
  for (const FormulaFunction& f : FormulaFunctions()) {
    // The leading blank keeps "sin" from being found inside "arcsin". Two-argument functions are
    // looked up with their bracket, as in " max(", the others with a blank after the name.
    const std::string word = " " + std::string(f.Name) + (f.Arity == 2 ? "(" : " ");
    EXPECT_NE(text.find(word), std::string::npos) << f.Name;
  }
  // A fixed name, independent of the table that the loop above walks through.
  EXPECT_NE(text.find(" arccos "), std::string::npos);
  EXPECT_NE(text.find("make the whole formula 0 (max(ln(X),A) is 0 at X=-1, not A)"), std::string::npos) << text;
  // ln(-1) is a domain fault, so the result is 0 although max could have returned 5. At X = 1 the
  // logarithm is a valid 0 and max gives 5.
  const CliRun r = Cli("eval --curve-formula 'max(ln(X),A)' --coef 5 --x -1");
  EXPECT_EQ(r.out, "0\n") << r.err;
  EXPECT_EQ(Cli("eval --curve-formula 'max(ln(X),A)' --coef 5 --x 1").out, "5\n");
}

// A fault in a formula fails the command with the fault's message where it happens, and no file
// of zeros is left as if it had succeeded.
TEST_F(FormulaOptionsTest, AFormulaFaultFailsTheSample) {
  // The product is X^5000: near 10^4771 at X = 9, which an 80-bit extended number holds, but
  // 10^5000 at X = 10, which it does not. The outer 1/, arctan and tanh would turn an infinity
  // into an ordinary number, so these rows fail if an overflow is noticed only in the final
  // result.
  const struct {
    const char* formula;
    const char* range;
    const char* message;
  } cases[] = {
      {"1/(X^1000*X^1000*X^1000*X^1000*X^1000)", "9,11,1", "Floating point overflow"},
      {"arctan(X^1000*X^1000*X^1000*X^1000*X^1000)", "9,11,1", "Floating point overflow"},
      {"tanh(X^1000*X^1000*X^1000*X^1000*X^1000)", "9,11,1", "Floating point overflow"},
      {"X/sinh(X)", "19990,20010,5", "Floating point overflow"},
      {"exp(sin(cosh(exp(1770))))", "0,1,1", "Floating point overflow"},
      {"X^-1000", "0.00001,0.00002,0.00001", "Floating point division by zero"},
  };
  for (const auto& c : cases) {
    const CliRun r = Cli(std::string("sample --curve-formula '") + c.formula + "' --sample-x " + c.range + " -o z.rlt");
    // The formula parses, so this is a failure while computing, with exit code 1 and not the 2 of
    // a usage error.
    EXPECT_EQ(r.exitCode, 1) << c.formula;
    EXPECT_EQ(r.err, std::string("veltrana-cli: ") + c.message + "\n") << c.formula;
    EXPECT_FALSE(std::filesystem::exists(Path("z.rlt"))) << c.formula;
  }
}

// Columns count from 1. "sin(X" has five characters, so its missing bracket is reported at column
// 6, and "2 X" fails at column 3 because a blank does not stand for a multiplication.
TEST_F(FormulaOptionsTest, AFormulaThatDoesNotParseIsAUsageError) {
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"eval --curve-formula 'sin(X' --x 1",
       "--curve-formula: Column 6 of the formula: expected \")\" or an operator, found the end of the formula"},
      {"eval --curve-formula 'X+Y' --x 1", "--curve-formula: Column 3 of the formula: expected X"},
      {"sample --surface-formula 'X*W' -o w.rlt", "--surface-formula: Column 3 of the formula"},
      {"analyze zero --curve-formula '2 X'", "--curve-formula: Column 3 of the formula: expected an operator"},
  };
  for (const auto& c : cases) {
    const CliRun r = Cli(c.arguments);
    EXPECT_EQ(r.exitCode, 2) << c.arguments;
    EXPECT_NE(r.err.find(std::string("veltrana-cli: ") + c.message), std::string::npos) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(Path("w.rlt")));
}

TEST_F(FormulaOptionsTest, SeveralCurvesEachWithItsOwnOptions) {
  // --coef before the first curve belongs to it; each later one to the curve it follows.
  const CliRun r = Cli(
      "sample --coef 1,1,0 --curve 6 --curve-formula 'A*X^2' --coef 0.5 --derivative 1 "
      "--curve 2 --coef 1,-1 --sample-x -1,1,0.1 --x-error 0.001 -o three.rlt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Builds by hand what the command line should amount to. The curves must be listed in the order
  // of the command, since the files are compared byte for byte.
  WorkingParameters p = DefaultParameters();
  p.SampleX = {Real6(-1.0L), Real6(1.0L), Real6(0.1L)};
  DiagramCurve sine, parabola, exp;
  sine.Index = 6;
  sine.C = {Real6(1.0L), Real6(1.0L)};
  parabola.Index = kCurveFormulaIndex;
  parabola.TypedFormula = CompileFormula("A*X^2", FormulaVariables::X);
  parabola.C = {Real6(0.5L)};
  // Only the parabola gets the derivative: the option follows its formula and must not spread to
  // the curves beside it.
  parabola.Source = CurveSource::Derivative;
  parabola.Order = 1;
  // The same step as --x-error 0.001 on the command line.
  parabola.H = Real6(0.001L);
  exp.Index = 2;
  exp.C = {Real6(1.0L), Real6(-1.0L)};
  EXPECT_EQ(Read(Path("three.rlt")), Reference(Page::XY, p, CurveDiagram{{sine, parabola, exp}}));

  const CliRun dump = Cli("dump three.rlt --page XY");
  // The heading has one y column per curve, numbered from 0.
  EXPECT_EQ(dump.out.substr(0, dump.out.find('\n')), "x,y0,y1,y2");
}

TEST_F(FormulaOptionsTest, OneCurveWithADerivative) {
  ASSERT_EQ(Cli("sample --curve 6 --derivative 2 -o d.rlt").exitCode, 0);
  WorkingParameters p = DefaultParameters();
  p.CurveIndex = 6;
  EXPECT_EQ(Read(Path("d.rlt")), Reference(Page::XY, p, CurveDiagram{{SelectedCurve(p, 2)}}));
  // Order 0 is the curve itself, so the file must match the one written without the option.
  ASSERT_EQ(Cli("sample --curve 6 --derivative 0 -o z.rlt").exitCode, 0);
  ASSERT_EQ(Cli("sample --curve 6 -o plain.rlt").exitCode, 0);
  EXPECT_EQ(Read(Path("z.rlt")), Read(Path("plain.rlt")));
}

TEST_F(FormulaOptionsTest, SeveralCurvesRefuseWhatBelongsToNoCurve) {
  // An option of a curve may appear once for each curve, but -o belongs to the whole command and
  // is refused the second time even after a new --curve. The last row has eleven curves, one past
  // the limit.
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"sample --curve 1 --curve 2 --surface 0 -o x.rlt", "no --surface"},
      {"sample --curve 1 --curve 2 --sample-y 0,1,1 -o x.rlt", "--sample-y"},
      {"sample --curve 1 -o a.rlt --curve 2 -o b.rlt", "option -o is given more than once"},
      {"sample --curve 1 --coef 1 --coef 2 --curve 2 -o x.rlt", "option --coef is given more than once"},
      {"sample --curve 1 --derivative 3 --curve 2 -o x.rlt", "--derivative: expected a whole number from 0 to 2"},
      {"sample --surface 0 --derivative 1 -o x.rlt", "--derivative belongs to a curve"},
      {"sample --curve 0 --curve 0 --curve 0 --curve 0 --curve 0 --curve 0 --curve 0 --curve 0 --curve 0 --curve 0 "
       "--curve 0 -o x.rlt",
       "at most 10 curves"},
  };
  for (const auto& c : cases) {
    const CliRun r = Cli(c.arguments);
    EXPECT_EQ(r.exitCode, 2) << c.arguments;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
  }
  // The refusals must come before any output is opened.
  EXPECT_FALSE(std::filesystem::exists(Path("x.rlt")));
  // Ten curves are fine; the value of an option is never taken for a new curve.
  EXPECT_EQ(Cli("sample --curve 0 --curve 0 --curve 0 --curve 0 --curve 0 --curve 0 --curve 0 --curve 0 --curve 0 "
                "--curve 0 -o ten.rlt")
                .exitCode,
            0);
  // R is one less than the number of curves: 9 for ten, and 1 for the two curves at the end of
  // this test. The length 6 is needed because the literal holds zero bytes, at which a string
  // built from the pointer alone would end.
  EXPECT_EQ(Read(Path("ten.rlt")).substr(18, 6), std::string("\x84\x00\x00\x00\x00\x10", 6));  // R = 9
  // Nor is a formula's text, however it looks; --opt=value starts a curve as --opt value does.
  const CliRun odd = Cli("sample --curve-formula=X --coef 2 --curve-formula '--curve' --curve=6 -o odd.rlt");
  EXPECT_EQ(odd.exitCode, 2) << odd.err;  // "--curve" is no formula, but it is no cut either
  EXPECT_NE(odd.err.find("--curve-formula needs a value"), std::string::npos) << odd.err;
  const CliRun equals = Cli("sample --curve-formula=A*X --coef=2 --curve=6 --coef=1,1 -o equals.rlt");
  ASSERT_EQ(equals.exitCode, 0) << equals.err;
  // A*X is not quoted here, so the shell treats it as a file pattern. It reaches the command
  // unchanged as long as no file in the folder starts with A and ends with X.
  ASSERT_EQ(Cli("sample --curve-formula A*X --coef 2 --curve 6 --coef 1,1 -o spaced.rlt").exitCode, 0);
  EXPECT_EQ(Read(Path("equals.rlt")), Read(Path("spaced.rlt")));
  EXPECT_EQ(Read(Path("equals.rlt")).substr(18, 6), std::string("\x81\x00\x00\x00\x00\x00", 6));  // R = 1
}

}  // namespace
}  // namespace veltrana
