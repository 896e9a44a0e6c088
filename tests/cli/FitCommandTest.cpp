// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli fit: the lines scripts read (the certified problems from both starts, read back as
// a script reads them), failures with nothing on standard output, usage errors and bad data.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fitting/CertifiedProblem.h"
#include "tests/support/RunCli.h"
#include "tests/support/TempFolder.h"

namespace {

using veltrana::test::CliRun;
using veltrana::test::RunCli;
using veltrana::test::TempFolder;

// What a script takes from standard output: "NAME VALUE STDERR" lines, then "rss VALUE" and
// "dof N", each number checked to be the shortest decimals of its double.
struct FitLines {
  // Letters in printed order, which the map below cannot give because it sorts its keys.
  std::vector<std::string> names;
  std::map<std::string, std::pair<double, double>> coefficients;
  // A missing "rss" or "dof" line leaves these two starting values. NAN fails every >= check and
  // -1 is no count, so the absence cannot pass for a result.
  double rss = NAN;
  int dof = -1;
  bool wellFormed = true;
};

// Parses the text, writes the double back with to_chars and compares the spellings: "0.5" passes,
// while "0.50" reads as the same number but comes back as "0.5" and fails. Value may already be
// set when the answer is false, so callers use it only after true.
bool Shortest(const std::string& text, double& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end pointer has to be compared
  // too: "1.5x" would otherwise count as 1.5.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  // The shortest form of a double takes at most 24 characters, so 40 always hold it.
  char back[40];
  const auto written = std::to_chars(back, back + sizeof back, value).ptr;
  return std::string(back, written) == text;
}

// A line's place decides what it must be: "dof" last, "rss" just before it, one-letter
// coefficients A to J above. Any other line clears wellFormed and reading goes on, so a failing
// test can still print the whole output.
FitLines ReadFitLines(const std::string& out) {
  FitLines f;
  std::istringstream in(out);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  // Three lines are the least: one coefficient, rss and dof. getline hides whether the last line
  // ended in a line feed, hence the look at out.back(), which is undefined on an empty string and
  // so comes after the empty() test.
  if (lines.size() < 3 || out.empty() || out.back() != '\n') f.wellFormed = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::istringstream words(lines[i]);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    // With four lines, indexes 0 and 1 are coefficients, 2 is rss and 3 is dof.
    const bool last = i + 1 == lines.size(), beforeLast = i + 2 == lines.size();
    double a = 0, b = 0;
    if (last && w.size() == 2 && w[0] == "dof") {
      f.dof = std::stoi(w[1]);
    } else if (beforeLast && w.size() == 2 && w[0] == "rss" && Shortest(w[1], a)) {
      f.rss = a;
    } else if (!last && !beforeLast && w.size() == 3 && w[0].size() == 1 && w[0][0] >= 'A' && w[0][0] <= 'J' &&
               Shortest(w[1], a) && Shortest(w[2], b)) {
      f.names.push_back(w[0]);
      f.coefficients[w[0]] = {a, b};
    } else {
      f.wellFormed = false;
    }
  }
  return f;
}

double Digits(double value, double certified) {
  return value == certified ? 99 : -std::log10(std::fabs(value - certified) / std::fabs(certified));
}

// Single quotes keep the shell from acting on the *, ^, parentheses and blanks of a formula or
// path. The text itself must hold no single quote.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

TEST(FitCommand, TheSharedProblemsFromBothStartsReadBackAsScriptsReadThem) {
  for (const char* name : {"Misra1a", "Kirby2", "MGH09"}) {
    const std::string file = std::string(VELTRANA_FIT_PROBLEMS) + "/" + name + ".txt";
    const auto problem = veltrana::test::ReadCertifiedProblem(file);
    for (const char* start : {"start1", "start2"}) {
      SCOPED_TRACE(std::string(name) + " " + start);
      std::string coef;
      // The start values are written as the shortest decimals of their doubles, joined by commas
      // in parameter order, so that b1 becomes A, b2 becomes B and so on.
      for (long double v : problem.Numbers(start)) {
        char text[40];
        coef += (coef.empty() ? "" : ",") + std::string(text, std::to_chars(text, text + 40, static_cast<double>(v)).ptr);
      }
      const CliRun got = RunCli("fit " + Quoted(file) + " --curve-formula " + Quoted(problem.Formula()) + " --coef " + coef);
      ASSERT_EQ(got.exitCode, 0) << got.Output();
      // Without --verbose a fit that succeeds must leave standard error empty.
      EXPECT_EQ(got.err, "");
      const FitLines f = ReadFitLines(got.out);
      EXPECT_TRUE(f.wellFormed) << got.out;
      // This has to stop the test on a mismatch, because the loop below indexes names by parameter
      // number.
      ASSERT_EQ(f.names.size(), static_cast<std::size_t>(problem.Parameters())) << got.out;
      for (int k = 1; k <= problem.Parameters(); ++k) {
        const std::string letter(1, static_cast<char>('A' + k - 1));
        EXPECT_EQ(f.names[static_cast<std::size_t>(k - 1)], letter);
        const auto certified = problem.Numbers("b" + std::to_string(k));
        // The certified line holds the estimate first and its standard deviation second. The
        // deviation is held to 5 digits, the estimate to 7.
        EXPECT_GE(Digits(f.coefficients.at(letter).first, static_cast<double>(certified[0])), 7) << letter;
        EXPECT_GE(Digits(f.coefficients.at(letter).second, static_cast<double>(certified[1])), 5) << letter;
      }
      EXPECT_GE(Digits(f.rss, static_cast<double>(problem.Numbers("rss")[0])), 7);
      EXPECT_EQ(f.dof, std::stoi(problem.Keys.at("dof")));
    }
  }
}

// Gives each test a new folder with the same small data files, and runs the command inside it so
// that arguments and messages can use bare file names.
class FitFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // y = 2 e^(0.5 x) with a small alternating error, and its standard deviations.
    std::string points = "# x y s\n", flat = "";
    // Ten points from x = 0 to 2.25. Even rows lie 0.01 below the curve and odd rows 0.01 above,
    // so the first y is 1.99 and the fit has a residual to work with.
    for (int i = 0; i < 10; ++i) {
      const double x = 0.25 * i;
      const double y = 2 * std::exp(0.5 * x) + (i % 2 ? 0.01 : -0.01);
      // The third column grows from 0.01 to 0.028. Equal deviations would weight all points alike
      // and leave the fitted values as they are without weights.
      for (const double v : {x, y, 0.01 + 0.002 * i}) {
        char text[32];
        points.append(text, std::to_chars(text, text + sizeof text, v).ptr);
        points += ' ';
      }
      // Turns the blank after the third number into the end of the line.
      points.back() = '\n';
    }
    veltrana::test::WriteBytes(folder.File("exp.txt"), points);
    // Symmetric about x = 0: for exp(-(X-A)^2) started at A = 0 the slopes from -2 and 2 cancel,
    // so the gradient is zero although moving A to 2 lowers the sum of squares from about 2.93 to
    // 1.
    veltrana::test::WriteBytes(folder.File("saddle.txt"), "-2 1\n0 0\n2 1\n");
    veltrana::test::WriteBytes(folder.File("bad.txt"), "1 2\n3 x4\n");
    // These values and those of the next file lie outside a double's range. The line through the
    // origin has A = 14.3/14, about 1.02, times 1e400 here and times 1e-400 there.
    veltrana::test::WriteBytes(folder.File("beyond.txt"), "1 1e400\n2 2e400\n3 3.1e400\n");
    veltrana::test::WriteBytes(folder.File("below.txt"), "1 1e-400\n2 2e-400\n3 3.1e-400\n");
    // The Y values average exactly 0, so a fitted constant is 0 and nothing can be given relative
    // to it.
    veltrana::test::WriteBytes(folder.File("around0.txt"), "1 1\n2 -1\n3 1\n4 -1\n");
    veltrana::test::WriteBytes(folder.File("flat.txt"), "1 5\n2 5\n3 5\n4 5\n");
  }
  CliRun Fit(const std::string& arguments) { return RunCli("fit " + arguments, folder.Path().string()); }
  TempFolder folder;
};

TEST_F(FitFiles, ACatalogueCurveFitsAsItsFormulaDoes) {
  const FitLines curve = ReadFitLines(Fit("exp.txt --curve 2 --coef 1,1").out);
  const FitLines formula = ReadFitLines(Fit("exp.txt --curve-formula 'A*exp(B*X)' --coef 1,1").out);
  ASSERT_TRUE(curve.wellFormed);
  // Equal name lists are required first, since at() below throws for a letter that one side lacks.
  ASSERT_EQ(curve.names, formula.names);
  for (const std::string& n : curve.names) {
    const auto [value, error] = curve.coefficients.at(n);
    const auto [reference, referenceError] = formula.coefficients.at(n);
    EXPECT_NEAR(value, reference, 1e-12 * std::fabs(reference));
    EXPECT_NEAR(error, referenceError, 1e-9 * referenceError);
  }
  EXPECT_NEAR(curve.coefficients.at("B").first, 0.5, 0.01);
  // Ten points less two fitted coefficients.
  EXPECT_EQ(curve.dof, 8);
}

TEST_F(FitFiles, StandardInputWeightsVaryAndBounds) {
  // No working folder is passed here, so the redirection names the file by its whole path.
  const CliRun piped = RunCli("fit - --curve 2 --coef 1,1 < " + Quoted(folder.File("exp.txt")));
  EXPECT_EQ(piped.exitCode, 0);
  EXPECT_EQ(piped.out, Fit("exp.txt --curve 2 --coef 1,1").out);

  const CliRun weighted = Fit("exp.txt --curve 2 --coef 1,1 --columns 1,2,3 --verbose");
  EXPECT_EQ(weighted.exitCode, 0) << weighted.err;
  // Column 3 supplies unequal standard deviations, so output identical to the unweighted fit would
  // mean they were ignored.
  EXPECT_NE(weighted.out, piped.out);
  EXPECT_NE(weighted.err.find("reduced-chi-square "), std::string::npos) << weighted.err;
  EXPECT_NE(weighted.err.find("correlation A B\n"), std::string::npos) << weighted.err;
  EXPECT_EQ(ReadFitLines(weighted.out).names.size(), 2u);

  const FitLines onlyA = ReadFitLines(Fit("exp.txt --curve 2 --coef 1,0.5 --vary A").out);
  EXPECT_EQ(onlyA.names, std::vector<std::string>{"A"});
  // B stays at its start of 0.5 and costs no degree of freedom: 10 - 1 = 9.
  EXPECT_EQ(onlyA.dof, 9);

  // The unbounded fit has B near 0.5, outside 0:0.4, so the bounded one must end on 0.4. "A=0:"
  // leaves the upper side open.
  const FitLines bounded = ReadFitLines(Fit("exp.txt --curve 2 --coef 1,0.1 --bound B=0:0.4 --bound A=0:").out);
  ASSERT_TRUE(bounded.wellFormed);
  EXPECT_NEAR(bounded.coefficients.at("B").first, 0.4, 1e-9);
}

TEST_F(FitFiles, AFitThatFailsPrintsOneLineAndNothingOnStandardOutput) {
  // A command appears twice where two parts of its message are checked and the digits between them
  // are left open. In the sqrt(A-X) row A starts at 1, and 1.25 is the first X of exp.txt that
  // makes the root negative.
  const struct {
    const char* arguments;
    const char* says;
  } rows[] = {
      {"saddle.txt --curve-formula 'exp(-(X-A)^2)' --coef 0", "not a minimum"},
      {"exp.txt --curve-formula 'A*X+0*B' --coef 1,1", "coefficient B does not change the model"},
      {"exp.txt --curve-formula 'sqrt(A-X)' --coef 1", "cannot be evaluated at the start values (at X = 1.25)"},
      {"beyond.txt --curve-formula 'A*X' --coef 1", "The value of A, 1.0"},
      {"beyond.txt --curve-formula 'A*X' --coef 1", "e+400, is beyond the range of a double"},
      {"below.txt --curve-formula 'A*X' --coef 1", "The value of A, 1.0"},
      {"below.txt --curve-formula 'A*X' --coef 1", "e-400, is beyond the range of a double"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.arguments);
    const CliRun got = Fit(row.arguments);
    EXPECT_EQ(got.exitCode, 1);
    EXPECT_EQ(got.out, "");
    EXPECT_NE(got.err.find(row.says), std::string::npos) << got.err;
    // Exactly one line feed, so that a script can take standard error as a single message.
    EXPECT_EQ(std::count(got.err.begin(), got.err.end(), '\n'), 1) << got.err;
  }
}

TEST_F(FitFiles, FiguresTheFitDoesNotHaveAreUndefined) {
  const CliRun got = Fit("around0.txt --curve-formula 'A+0*X' --coef 1 --verbose");
  ASSERT_EQ(got.exitCode, 0) << got.err;
  // The blank after 0 matters: a tiny remainder such as 1e-17, or -0, would fail here.
  EXPECT_EQ(got.out.substr(0, 4), "A 0 ");
  EXPECT_NE(got.err.find("relative-error A undefined\n"), std::string::npos) << got.err;
  // No bound was given, so an estimate of 0 must not be reported as resting on one.
  EXPECT_EQ(got.err.find("at-bound"), std::string::npos) << got.err;

  // Equal Y leave no variance to explain: R^2 of a line through the origin is no figure at all.
  const CliRun flat = Fit("flat.txt --curve-formula 'A*X' --coef 1 --verbose");
  ASSERT_EQ(flat.exitCode, 0) << flat.err;
  EXPECT_NE(flat.err.find("r-squared undefined\n"), std::string::npos) << flat.err;
}

TEST_F(FitFiles, VerboseNamesACoefficientLeftOnItsBound) {
  const CliRun got = Fit("exp.txt --curve 2 --coef 1,0.1 --bound B=0:0.4 --verbose");
  ASSERT_EQ(got.exitCode, 0) << got.err;
  EXPECT_NE(got.err.find("at-bound B\n"), std::string::npos) << got.err;
  // A has no bound in this run, so only B may be named.
  EXPECT_EQ(got.err.find("at-bound A"), std::string::npos) << got.err;
}

// Exit code 2 marks a refused command line and 1 a data file that cannot be used. The last field
// is a part of standard error, not the whole of it.
struct CliCase {
  const char* name;
  const char* arguments;
  int exitCode;
  const char* says;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

// Names become test names, so they must be unique and made of letters and digits. An empty side of
// a bound is open: "A=:0.5" has only an upper limit, and the start A = 1 lies above it.
const CliCase kRefusals[] = {
    {"NoData", "--curve 2", 2, "one data file"},
    {"TwoFunctions", "exp.txt --curve 2 --curve-formula 'A*X'", 2, "--curve"},
    {"UnknownLetter", "exp.txt --curve 2 --vary A,K", 2, "--vary"},
    {"UnusedLetter", "exp.txt --curve 2 --vary C", 2, "no coefficient to fit named C"},
    {"PolynomialDegree", "exp.txt --curve 0 --coef 2,1,1,1 --vary A,B", 2, "--vary: The model has no coefficient to fit named A"},
    {"PowerExponent", "exp.txt --curve 1 --coef 1,1,1 --vary A,B", 2, "--vary: The model has no coefficient to fit named B"},
    {"PowerRoot", "exp.txt --curve 1 --coef 1,1,1 --vary C", 2, "--vary: The model has no coefficient to fit named C"},
    {"PowerSinExponent", "exp.txt --curve 14 --coef 1,1,0,2 --vary A,D", 2, "--vary: The model has no coefficient to fit named D"},
    {"ColumnZero", "exp.txt --curve 2 --columns 0,2", 2, "--columns"},
    {"OneColumn", "exp.txt --curve 2 --columns 1", 2, "--columns"},
    {"BoundWithoutLetter", "exp.txt --curve 2 --bound 0:1", 2, "--bound"},
    {"BoundBackwards", "exp.txt --curve 2 --bound B=2:1", 2, "LOW must lie below HIGH"},
    {"BoundTwice", "exp.txt --curve 2 --bound B=0:1 --bound B=0:2", 2, "bounded twice"},
    {"BoundNotFitted", "exp.txt --curve 2 --vary A --bound B=0:1", 2, "not fitted"},
    {"BoundNotANumber", "exp.txt --curve 2 --bound B=0:high", 2, "--bound"},
    {"StartOutsideBound", "exp.txt --curve 2 --coef 1,1 --bound B=2:3", 2, "--bound: The start of B lies outside its bounds"},
    {"StartAboveBound", "exp.txt --curve 2 --coef 1,1 --bound A=:0.5", 2, "--bound: The start of A lies outside its bounds"},
    {"BoundBeyondTheRange", "exp.txt --curve 2 --bound B=1e5000:", 2, "--bound: '1e5000': Floating point overflow"},
    {"BoundBelowTheRange", "exp.txt --curve 2 --bound B=:-1e5000", 2, "--bound: '-1e5000': Floating point overflow"},
    {"MissingFile", "nosuch.txt --curve 2", 1, "veltrana-cli: nosuch.txt: File not found\n"},
    {"BadNumber", "bad.txt --curve 2", 1, "bad.txt"},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from FitFiles.
class FitRefusals : public FitFiles, public ::testing::WithParamInterface<CliCase> {};

TEST_P(FitRefusals, AreErrorsWithNothingOnStandardOutput) {
  const CliCase& c = GetParam();
  const CliRun got = Fit(c.arguments);
  EXPECT_EQ(got.exitCode, c.exitCode) << got.err;
  EXPECT_EQ(got.out, "");
  EXPECT_NE(got.err.find(c.says), std::string::npos) << got.err;
}

INSTANTIATE_TEST_SUITE_P(FitCommand, FitRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
