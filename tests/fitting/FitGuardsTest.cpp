// SPDX-License-Identifier: GPL-2.0-or-later
// What a fit claims: success only at a checked minimum, with the figures a closed-form solution
// gives where there is one; otherwise FitFailed with its reason, never an infinite error.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fitting/Fit.h"
#include "tests/fitting/TestPoints.h"
#include "tests/fitting/CertifiedProblem.h"

namespace veltrana {
namespace {


FitRequest Request(const char* formula, std::vector<long double> start, CoefficientMask vary = 0) {
  FitRequest r{FitModel::OfFormula(CompileFormula(formula, FormulaVariables::X))};
  for (std::size_t k = 0; k < start.size(); ++k) r.Start[k] = start[k];
  r.Vary = vary;
  return r;
}

// The message of the FitFailed a fit throws, or "" when it succeeds.
std::string Failure(const FitRequest& request, const MeasuredData& data) {
  try {
    FitMeasuredData(request, data);
  } catch (const FitFailed& e) {
    return e.what();
  }
  return "";
}

struct FailureCase {
  const char* name;
  const char* formula;
  std::vector<long double> start;
  std::vector<long double> x, y;
  const char* message;
};

const std::vector<FailureCase> kFailures = {
    // Symmetric data: the gradient vanishes at A = 0, where the sum of squares has its maximum.
    {"saddle", "exp(-(X-A)^2)", {0}, {-2, 0, 2}, {1, 0, 1}, "The fit stopped at a point that is not a minimum"},
    {"no effect", "A*X+0*B", {1, 1}, {1, 2, 3, 4}, {2, 4.1, 5.9, 8}, "The coefficient B does not change the model"},
    {"dependent", "A*B*X+C", {1, 2, 0}, {1, 2, 3, 4}, {2, 4.1, 5.9, 8}, "changes the model only as the other coefficients do"},
    {"fault at the start", "sqrt(A-X)", {1}, {0, 1, 2, 3}, {1, 0.9, 0.5, 0.1},
     "The model cannot be evaluated at the start values (at X = 2)"},
};

TEST(FitGuards, NoFalseSuccess) {
  for (const FailureCase& row : kFailures) {
    SCOPED_TRACE(row.name);
    const std::string message = Failure(Request(row.formula, row.start), Points(row.x, row.y));
    EXPECT_NE(message.find(row.message), std::string::npos) << "[" << message << "]";
  }
}

TEST(FitGuards, TheIterationLimitIsAFailureWithTheBestSumOfSquares) {
  const auto problem = test::ReadCertifiedProblem(std::string(VELTRANA_FIT_PROBLEMS) + "/MGH09.txt");
  FitRequest request = Request(problem.Formula().c_str(), problem.Numbers("start1"));
  request.MaxIterations = 3;
  try {
    FitMeasuredData(request, problem.Data);
    ADD_FAILURE() << "converged in 3 iterations";
  } catch (const FitFailed& e) {
    EXPECT_STREQ(e.what(), "The fit did not converge within 3 iterations");
    EXPECT_TRUE(std::isfinite(e.BestRss()));
    EXPECT_GT(e.BestRss(), problem.Numbers("rss")[0]);
  }
}

// y = 2 ln(x - 0.95) sampled from x = 1: steps towards B beyond 1 fall where the model has no
// value, which the solver must reject and go on.
TEST(FitGuards, FaultsAtTrialPointsAreRejectedSteps) {
  std::vector<long double> x, y;
  for (int i = 0; i < 20; ++i) {
    x.push_back(1 + 0.25L * i);
    y.push_back(2 * std::log(x.back() - 0.95L) + ((i % 3) - 1) * 0.001L);
  }
  const FitResult far = FitMeasuredData(Request("A*ln(X-B)", {1, 0}), Points(x, y));
  const FitResult near = FitMeasuredData(Request("A*ln(X-B)", {2, 0.95L}), Points(x, y));
  EXPECT_NEAR(static_cast<double>(far.Values[1]), static_cast<double>(near.Values[1]), 1e-12);
  EXPECT_NEAR(static_cast<double>(far.Values[0]), static_cast<double>(near.Values[0]), 1e-12);
  EXPECT_NEAR(static_cast<double>(far.Values[1]), 0.95, 1e-3);
}

// A straight line through points with standard deviations, against the closed-form weighted
// least squares: B = (S Sxy - Sx Sy) / D, errors sqrt(S / D) and sqrt(Sxx / D) scaled by rss / dof.
TEST(FitGuards, AWeightedFitIsTheWeightedLeastSquares) {
  const std::vector<long double> x = {1, 2, 3, 4, 5, 6}, y = {2.1, 3.9, 6.2, 7.8, 10.3, 11.9},
                                 s = {0.1, 0.2, 0.1, 0.3, 0.2, 0.4};
  long double S = 0, Sx = 0, Sy = 0, Sxx = 0, Sxy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const long double w = 1 / (s[i] * s[i]);
    S += w, Sx += w * x[i], Sy += w * y[i], Sxx += w * x[i] * x[i], Sxy += w * x[i] * y[i];
  }
  const long double D = S * Sxx - Sx * Sx, b = (S * Sxy - Sx * Sy) / D, a = (Sxx * Sy - Sx * Sxy) / D;
  long double chi = 0;
  for (std::size_t i = 0; i < x.size(); ++i) chi += std::pow((y[i] - a - b * x[i]) / s[i], 2);
  const FitResult r = FitMeasuredData(Request("A+B*X", {0, 1}), Points(x, y, s));
  EXPECT_TRUE(r.Weighted);
  EXPECT_EQ(r.Dof, 4);
  EXPECT_NEAR(static_cast<double>(r.Values[0]), static_cast<double>(a), 1e-13);
  EXPECT_NEAR(static_cast<double>(r.Values[1]), static_cast<double>(b), 1e-13);
  EXPECT_NEAR(static_cast<double>(r.Rss / chi), 1, 1e-12);
  EXPECT_NEAR(static_cast<double>(r.ReducedChiSquare), static_cast<double>(chi / 4), 1e-12);
  EXPECT_NEAR(static_cast<double>(r.StandardErrors[0] / std::sqrt(Sxx / D * chi / 4)), 1, 1e-10);
  EXPECT_NEAR(static_cast<double>(r.StandardErrors[1] / std::sqrt(S / D * chi / 4)), 1, 1e-10);
  EXPECT_NEAR(static_cast<double>(r.Correlation[1]), static_cast<double>(-Sx / std::sqrt(S * Sxx)), 1e-12);
  EXPECT_EQ(r.Correlation[0], 1);
  long double total = 0;
  for (std::size_t i = 0; i < x.size(); ++i) total += std::pow((y[i] - Sy / S) / s[i], 2);
  EXPECT_NEAR(static_cast<double>(r.RSquared), static_cast<double>(1 - chi / total), 1e-14);
}

TEST(FitGuards, ResidualsAreYLessTheModelAndNaNWhereItFaults) {
  const FitModel model = FitModel::OfFormula(CompileFormula("A*sqrt(X)", FormulaVariables::X));
  const std::vector<Extended> r = FitResiduals(model, {2}, Points({4, -1, 9}, {5, 1, 6}));
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], 1);
  EXPECT_TRUE(std::isnan(r[1]));
  EXPECT_EQ(r[2], 0);
}

TEST(FitGuards, ABoundHoldsAndItsErrorsAreOfTheCoefficientItself) {
  std::vector<long double> x, y;
  for (int i = 0; i < 12; ++i) {
    x.push_back(0.5L * i);
    y.push_back(3 * std::exp(-0.5L * x.back()) + ((i % 2) ? 0.01L : -0.01L));
  }
  FitRequest free = Request("A*exp(B*X)", {1, -0.1L});
  const FitResult unbounded = FitMeasuredData(free, Points(x, y));
  // A bound that is not reached changes neither the result nor its errors.
  FitRequest loose = free;
  loose.Bounds[1] = {-1, 0};
  const FitResult inside = FitMeasuredData(loose, Points(x, y));
  EXPECT_NEAR(static_cast<double>(inside.Values[1] / unbounded.Values[1]), 1, 1e-12);
  EXPECT_NEAR(static_cast<double>(inside.StandardErrors[1] / unbounded.StandardErrors[1]), 1, 1e-9);
  // A bound that is reached holds B there; A is then the best for that B: sum y e^(Bx) / sum e^(2Bx).
  FitRequest tight = free;
  tight.Bounds[1] = {-0.4L, 0};
  const FitResult bound = FitMeasuredData(tight, Points(x, y));
  EXPECT_NEAR(static_cast<double>(bound.Values[1]), -0.4, 1e-9);
  long double num = 0, den = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    num += y[i] * std::exp(-0.4L * x[i]);
    den += std::exp(-0.8L * x[i]);
  }
  EXPECT_NEAR(static_cast<double>(bound.Values[0] / (num / den)), 1, 1e-8);
  EXPECT_TRUE(std::isfinite(bound.StandardErrors[1]));
  EXPECT_GT(bound.StandardErrors[1], 0);
}

// A start on a bound, where the bounds' change of variables has no slope, still moves.
TEST(FitGuards, AStartOnItsBoundMoves) {
  std::vector<long double> x, y;
  for (int i = 0; i < 12; ++i) {
    x.push_back(0.5L * i);
    y.push_back(3 * std::exp(-0.5L * x.back()) + ((i % 2) ? 0.01L : -0.01L));
  }
  const FitResult unbounded = FitMeasuredData(Request("A*exp(B*X)", {1, -0.1L}), Points(x, y));
  for (const CoefficientBound bound : {CoefficientBound{-1, 0}, CoefficientBound{-10, 0}}) {
    FitRequest atBound = Request("A*exp(B*X)", {1, 0});
    atBound.Bounds[1] = bound;
    const FitResult r = FitMeasuredData(atBound, Points(x, y));
    EXPECT_NEAR(static_cast<double>(r.Values[1] / unbounded.Values[1]), 1, 1e-12);
  }
  FitRequest oneSided = Request("A*exp(B*X)", {1, 0});
  oneSided.Bounds[1].High = 0;
  EXPECT_NEAR(static_cast<double>(FitMeasuredData(oneSided, Points(x, y)).Values[1] / unbounded.Values[1]), 1, 1e-12);
}

struct StopAfter : WorkProgress {
  int calls = 0;
  bool Advance(std::uint64_t, std::uint64_t) override { return ++calls < 3; }
};

TEST(FitGuards, ACancelStopsTheFit) {
  const auto problem = test::ReadCertifiedProblem(std::string(VELTRANA_FIT_PROBLEMS) + "/MGH09.txt");
  StopAfter progress;
  EXPECT_THROW(FitMeasuredData(Request(problem.Formula().c_str(), problem.Numbers("start1")), problem.Data, &progress),
               WorkCancelled);
  EXPECT_EQ(progress.calls, 3);
}

struct RefusedCase {
  const char* name;
  FitRequest request;
  MeasuredData data;
};

TEST(FitGuards, BadRequestsAreRefused) {
  FitRequest outside = Request("A*X", {5});
  outside.Bounds[0] = {0, 1};
  const std::vector<RefusedCase> rows = {
      {"a coefficient the model does not use", Request("A*X", {1}, 0b10), Points({1, 2, 3}, {1, 2, 3})},
      {"no more points than coefficients", Request("A*X+B", {1, 1}), Points({1, 2}, {1, 2})},
      {"a start outside its bounds", outside, Points({1, 2, 3}, {1, 2, 3})},
  };
  for (const RefusedCase& row : rows) EXPECT_THROW(FitMeasuredData(row.request, row.data), RefusedError) << row.name;
}

}  // namespace
}  // namespace veltrana
