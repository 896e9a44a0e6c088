// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli analyze: the point found, NIL, usage errors and an error raised by the function.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/RunCli.h"

#include <cstdio>
#include <string>

namespace {

using Outcome = veltrana::test::CliRun;
using veltrana::test::RunCli;

struct CliCase {
  const char* name;
  const char* arguments;
  int exitCode;
  const char* output;  // expected exactly; a usage error (exit 2) need only say something
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

const CliCase kCases[] = {
    {"ZeroOfSquareMinusTwo", "analyze zero --curve 0 --coef 2,-2,0,1 --min 0", 0, "1.4140625\n"},
    {"InflectionOfSineWithDefaultCoefficients", "analyze inflection --curve 6 --min 2 --max 4", 0, "3.1484375\n"},
    {"ExtremumOfSquare", "analyze extremum --curve 0 --coef 2,0,0,1 --max 3", 0, "0.001953125\n"},
    {"DefaultPolynomialIsConstant", "analyze zero --curve 0", 0, "NIL\n"},
    {"GoldSectionWithoutSlopeChange", "analyze gold-section --curve 0 --coef 2,-2,0,1 --min 1", 0, "NIL\n"},
    {"ExpOverflowAtMax", "analyze zero --curve 2 --min 0 --max 100", 1, "veltrana-cli: Floating point overflow\n"},
    {"UnknownSearch", "analyze sideways --curve 0", 2, ""},
    {"MissingCurve", "analyze zero --min 0", 2, ""},
    {"CurveOutOfRange", "analyze zero --curve 17", 2, ""},
    {"BadNumber", "analyze zero --curve 0 --x-error tiny", 2, ""},
    {"AreaUnderTheDefaultLine", "analyze area --curve 0 --min -2 --max 2", 0, "4\n"},
    {"AreaGuardedLogarithmIsZero", "analyze area --curve 4 --min -3 --max -1", 0, "0\n"},
    {"AreaOverflowInside", "analyze area --curve 2 --min 80 --max 90", 1, "veltrana-cli: Floating point overflow\n"},
    {"AreaFromAboveIsTheNegative", "analyze area --curve 0 --min 2 --max -2", 0, "-4\n"},
};

class AnalyzeCommandTest : public ::testing::TestWithParam<CliCase> {};

TEST_P(AnalyzeCommandTest, PrintsResultOrFails) {
  const CliCase& t = GetParam();
  const Outcome got = RunCli(t.arguments);
  EXPECT_EQ(got.exitCode, t.exitCode) << got.Output();
  if (t.exitCode == 2)
    EXPECT_FALSE(got.Output().empty());
  else
    EXPECT_EQ(got.Output(), t.output);
}

// No estimate reaches a tolerance of 0: the best one is printed all the same, and the shortfall is
// told on stderr with a failing status: at once, as below what Real6 values allow.
TEST(AnalyzeArea, ToleranceNeverMetPrintsTheBestEstimateAndFails) {
  const Outcome got = RunCli("analyze area --curve 0 --min -2 --max 2 --x-error 0");
  EXPECT_EQ(got.exitCode, 1);
  EXPECT_EQ(got.out, "4\n");
  EXPECT_EQ(got.err.rfind("veltrana-cli: area: the X-Error is below what Real6 values allow for this area, about ", 0),
            0u)
      << got.err;
}

// The smallest X-Error each search takes is honoured: the point printed lies within it of the true
// one (the zero search steps no differences, so it takes 0 and ends at the nearest Real6 values).
struct HonouredCase {
  const char* name;
  const char* arguments;
  double truth, within;
};

TEST(AnalyzeXError, TheSmallestAcceptedIsHonoured) {
  const HonouredCase cases[] = {
      {"inflection", "analyze inflection --curve-formula 'arctan(X-0.4)' --min -1 --max 2.3 --x-error 0.0001", 0.4,
       1e-4},
      {"extremum", "analyze extremum --curve-formula '2-(X-0.3)^2' --min -1 --max 2.3 --x-error 0.0001", 0.3, 1e-4},
      {"gold-section", "analyze gold-section --curve-formula '2-(X-0.3)^2' --min -1 --max 2.3 --x-error 0.0001", 0.3,
       1e-4},
      {"zero", "analyze zero --curve-formula 'X^2-2' --min 0 --max 2 --x-error 0 --y-error 0", 1.4142135623730951,
       1e-11},
      {"extremum far out", "analyze extremum --curve-formula '-(X-3e8)^2' --min 2e8 --max 4e8 --x-error 0.00048828125",
       3e8, 0.00048828125},
      {"zero far out", "analyze zero --curve-formula 'X-3e10' --min 2e10 --max 4e10 --x-error 0", 3e10, 0.0625},
  };
  for (const HonouredCase& c : cases) {
    const Outcome got = RunCli(c.arguments);
    ASSERT_EQ(got.exitCode, 0) << c.name << ": " << got.err;
    EXPECT_NEAR(std::stod(got.out), c.truth, c.within) << c.name;
  }
}

// --verbose adds the error estimate of an area that met its tolerance on stderr; stdout stays the
// value alone.
TEST(AnalyzeArea, VerboseTellsTheErrorEstimateOnStandardError) {
  const Outcome got = RunCli("analyze area --curve 0 --min -2 --max 2 --verbose");
  EXPECT_EQ(got.exitCode, 0);
  EXPECT_EQ(got.out, "4\n");
  EXPECT_EQ(got.err.rfind("veltrana-cli: area: error estimate ", 0), 0u) << got.err;
  EXPECT_EQ(RunCli("analyze area --curve 0 --min -2 --max 2").err, "");
}

INSTANTIATE_TEST_SUITE_P(Examples, AnalyzeCommandTest, ::testing::ValuesIn(kCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
