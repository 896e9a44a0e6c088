// SPDX-License-Identifier: GPL-2.0-or-later
// Every certified problem of problems/, from both of its starts: each coefficient to 7 significant
// digits of its certified value, each standard error to 5, the residual sum of squares to 7.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/fitting/CertifiedProblem.h"
#include "fitting/Fit.h"

namespace veltrana {
namespace {

// Significant digits of agreement: -log10 of the relative difference.
double Digits(long double value, long double certified) {
  // Exact agreement has no finite logarithm, and a certified zero met exactly would be 0/0, so
  // both count as 99 digits.
  if (value == certified) return 99;
  // For example, 2.0000002 against a certified 2 differs by 1e-7 of it, which is 7 digits.
  return static_cast<double>(-std::log10(std::fabs(value - certified) / std::fabs(certified)));
}

// The worst agreement of one fit. The fields start at the 99 that an exact match gives, so that
// taking minima can only lower them.
struct Figures {
  double coefficients = 99, errors = 99, rss = 99;
};

Figures FitFromStart(const test::CertifiedProblem& problem, const std::string& start) {
  FitRequest request{FitModel::OfFormula(CompileFormula(problem.Formula(), FormulaVariables::X))};
  const std::vector<long double> values = problem.Numbers(start);
  // The k-th number of the start line belongs to the k-th letter that Formula() puts in: b1
  // becomes A and takes Start[0].
  for (std::size_t k = 0; k < values.size(); ++k) request.Start[k] = values[k];
  const FitResult result = FitMeasuredData(request, problem.Data);
  Figures f;
  for (int k = 1; k <= problem.Parameters(); ++k) {
    // A coefficient's header line holds its certified value first and its standard deviation
    // second.
    const std::vector<long double> certified = problem.Numbers("b" + std::to_string(k));
    const auto at = static_cast<std::size_t>(k - 1);
    f.coefficients = std::min(f.coefficients, Digits(result.Values[at], certified[0]));
    f.errors = std::min(f.errors, Digits(result.StandardErrors[at], certified[1]));
  }
  f.rss = Digits(result.Rss, problem.Numbers("rss")[0]);
  // EXPECT and not ASSERT, which cannot return from a function that has a result.
  EXPECT_EQ(result.Dof, std::stoi(problem.Keys.at("dof")));
  return f;
}

TEST(CertifiedProblems, EveryProblemFromBothStarts) {
  const auto files = test::CertifiedProblemFiles(VELTRANA_FIT_PROBLEMS);
  // Without this a folder with no problem files would pass, as the loop would have nothing to
  // check.
  ASSERT_GE(files.size(), 3u);
  for (const auto& file : files) {
    const test::CertifiedProblem problem = test::ReadCertifiedProblem(file);
    // The reader passes over rows without two words, so a damaged file shows up here as a wrong
    // count.
    ASSERT_EQ(problem.Data.Size(), std::stoul(problem.Keys.at("obs"))) << problem.Name;
    for (const char* start : {"start1", "start2"}) {
      SCOPED_TRACE(problem.Name + " " + start + ": " + problem.Formula());
      // A failed fit is caught for each start, so the remaining starts and files still run.
      try {
        const Figures f = FitFromStart(problem, start);
        std::printf("%-10s %s  coefficients %5.1f  errors %5.1f  rss %5.1f\n", problem.Name.c_str(), start,
                    f.coefficients, f.errors, f.rss);
        EXPECT_GE(f.coefficients, 7.0);
        EXPECT_GE(f.errors, 5.0);
        EXPECT_GE(f.rss, 7.0);
      } catch (const FitFailed& e) {
        ADD_FAILURE() << "failed: " << e.what() << " (best rss " << static_cast<double>(e.BestRss()) << ")";
      }
    }
  }
}

}  // namespace
}  // namespace veltrana
