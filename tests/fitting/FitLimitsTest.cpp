// SPDX-License-Identifier: GPL-2.0-or-later
// Fits at the edges of the numbers: data without noise, whose residuals are only rounding; bounds
// far wider or far narrower than the coefficient; standard deviations near the ends of the range;
// ordinates all equal; a fault inside a chunk of points evaluated on another thread.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "fitting/Fit.h"
#include "tests/fitting/TestPoints.h"
#include "fitting/PointChunks.h"

namespace veltrana {
namespace {


FitRequest Request(const FitModel& model, const std::vector<long double>& start) {
  FitRequest r{model};
  for (std::size_t k = 0; k < start.size(); ++k) r.Start[k] = start[k];
  return r;
}

FitModel Formula(const char* text) { return FitModel::OfFormula(CompileFormula(text, FormulaVariables::X)); }

FitModel Polynomial(int degree) {
  Coefficients stored{};
  stored[0] = Real6(static_cast<long double>(degree));
  return FitModel::OfCurve(0, stored);
}

double Relative(long double value, long double reference) {
  return static_cast<double>(std::fabs(value - reference) / std::fabs(reference));
}

// Points of an exact function: their residuals at the answer are the rounding of y alone.
struct ExactCase {
  const char* name;
  std::function<FitModel()> model;
  std::vector<long double> x;
  std::function<long double(long double)> y;
  std::vector<long double> start, answer;  // answer: of the coefficients from the first varied on
  double digits;                           // relative accuracy the answer is reached to
};

std::vector<long double> Range(int from, int to, long double step) {
  std::vector<long double> x;
  for (int i = from; i <= to; ++i) x.push_back(i * step);
  return x;
}

// The two polynomials of degree 5 of the certified linear problems without noise, from their
// definitions: every coefficient 1 (at X = 0..20), and 10^-k for X^k.
long double Wampler1(long double x) { return 1 + x * (1 + x * (1 + x * (1 + x * (1 + x)))); }
long double Wampler2(long double x) { return 1 + x * (0.1L + x * (0.01L + x * (0.001L + x * (1e-4L + x * 1e-5L)))); }

const std::vector<ExactCase> kExact = {
    {"a line through exact decimals", [] { return Formula("A+B*X"); }, Range(1, 20, 0.1L),
     [](long double x) { return std::round((3.1L + 2.3L * x) * 100) / 100; }, {1, 1}, {3.1L, 2.3L}, 1e-16},
    {"a line started at its answer", [] { return Formula("A+B*X"); }, Range(1, 20, 0.1L),
     [](long double x) { return std::round((3.1L + 2.3L * x) * 100) / 100; }, {3.1L, 2.3L}, {3.1L, 2.3L}, 1e-16},
    {"an exponential computed in double", [] { return Formula("A*exp(B*X)"); }, Range(0, 20, 0.5L),
     [](long double x) { return static_cast<long double>(2 * std::exp(-0.5 * static_cast<double>(x))); }, {1, -0.1L},
     {2, -0.5L}, 1e-14},
    {"Wampler1", [] { return Formula("A+B*X+C*X^2+D*X^3+E*X^4+F*X^5"); }, Range(0, 20, 1), Wampler1,
     {0.5L, 0.5L, 0.5L, 0.5L, 0.5L, 0.5L}, {1, 1, 1, 1, 1, 1}, 1e-14},
    {"Wampler2, the catalogue polynomial", [] { return Polynomial(5); }, Range(0, 20, 1), Wampler2,
     {5, 1, 0.1L, 0.01L, 0.001L, 1e-4L, 1e-5L}, {1, 0.1L, 0.01L, 0.001L, 1e-4L, 1e-5L}, 1e-12},
};

TEST(FitLimits, DataWithoutNoiseIsFittedToItsLastDigits) {
  for (const ExactCase& row : kExact) {
    SCOPED_TRACE(row.name);
    std::vector<long double> y;
    for (long double x : row.x) y.push_back(row.y(x));
    const FitModel model = row.model();
    try {
      const FitResult r = FitMeasuredData(Request(model, row.start), Points(row.x, y));
      std::size_t at = 0;
      for (int k = 0; k < 10; ++k) {
        if (!(r.Fitted >> k & 1u)) continue;
        ASSERT_LT(at, row.answer.size());
        const long double answer = row.answer[at++];
        EXPECT_LE(Relative(r.Values[static_cast<std::size_t>(k)], answer), row.digits) << "coefficient " << k;
        // The certified standard errors are 0.
        EXPECT_LE(static_cast<double>(r.StandardErrors[static_cast<std::size_t>(k)] / answer), 1e-12);
      }
      EXPECT_EQ(at, row.answer.size());
      EXPECT_LT(static_cast<double>(r.Rss), 1e-20);
    } catch (const FitFailed& e) {
      ADD_FAILURE() << e.what() << " (best rss " << static_cast<double>(e.BestRss()) << ")";
    }
  }
}

// A line with a little noise; its slope is near 2.3.
MeasuredData NoisyLine() {
  std::vector<long double> x = Range(1, 40, 0.1L), y;
  for (std::size_t i = 0; i < x.size(); ++i) y.push_back(3.1L + 2.3L * x[i] + (i % 2 ? 0.01L : -0.01L) + 0.003L * (i % 3));
  return Points(x, y);
}

constexpr Extended kNone = std::numeric_limits<Extended>::infinity();

struct BoundCase {
  const char* name;
  long double startB;
  CoefficientBound bound;
};

// Bounds the result does not press against change neither it nor its errors, however wide.
TEST(FitLimits, AFarBoundCostsNoAccuracy) {
  const MeasuredData data = NoisyLine();
  const FitResult free = FitMeasuredData(Request(Formula("A+B*X"), {1, 1}), data);
  const std::vector<BoundCase> rows = {
      {"both far", 1, {-1e12L, 1e12L}},
      {"from 0, far above", 1, {0, 1e12L}},
      {"one far below", 1, {-1e12L, kNone}},
      {"a start on a low bound of a huge range", 0, {0, 1e30L}},
      {"a start on a one-sided bound", 0, {0, kNone}},
  };
  for (const BoundCase& row : rows) {
    SCOPED_TRACE(row.name);
    FitRequest request = Request(Formula("A+B*X"), {1, row.startB});
    request.Bounds[1] = row.bound;
    try {
      const FitResult r = FitMeasuredData(request, data);
      for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_LE(Relative(r.Values[k], free.Values[k]), 1e-16) << k;
        EXPECT_LE(Relative(r.StandardErrors[k], free.StandardErrors[k]), 1e-9) << k;
      }
      EXPECT_EQ(r.AtBound, 0);
    } catch (const FitFailed& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// A bound narrower than the slope's distance from its best holds it on the bound; the intercept is
// then the mean of y - B x, with the error of a mean, sigma / sqrt(n).
TEST(FitLimits, ANarrowBoundHoldsTheCoefficientAndPolishesTheOthers) {
  const MeasuredData data = NoisyLine();
  const long double high = 1.500002L;
  long double sum = 0;
  for (std::size_t i = 0; i < data.Size(); ++i) sum += data.Y[i] - high * data.X[i];
  const long double a = sum / data.Size();
  long double rss = 0;
  for (std::size_t i = 0; i < data.Size(); ++i) rss += std::pow(data.Y[i] - a - high * data.X[i], 2);
  const long double error = std::sqrt(rss / (data.Size() - 2) / data.Size());
  for (const long double startB : {1.5L, 1.500001L, high}) {
    SCOPED_TRACE(static_cast<double>(startB));
    FitRequest request = Request(Formula("A+B*X"), {1, startB});
    request.Bounds[1] = {1.5L, high};
    try {
      const FitResult r = FitMeasuredData(request, data);
      EXPECT_LE(Relative(r.Values[1], high), 1e-15);
      EXPECT_LE(Relative(r.Values[0], a), 1e-15);
      EXPECT_LE(Relative(r.StandardErrors[0], error), 1e-9);
      EXPECT_LE(Relative(r.Rss, rss), 1e-12);
      EXPECT_EQ(r.AtBound, 0b10);
    } catch (const FitFailed& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// The same standard deviation at every point scales the sum of squares, never the coefficients.
TEST(FitLimits, AUniformDeviationDoesNotMoveTheResult) {
  const MeasuredData plain = NoisyLine();
  const FitResult unweighted = FitMeasuredData(Request(Formula("A+B*X"), {1, 1}), plain);
  // Weights 1/s^2 of 1e4800 and 1e-4800, near the largest and the smallest normal number.
  for (const long double s : {1e-2400L, 1e-300L, 1e300L, 1e2400L}) {
    SCOPED_TRACE(static_cast<double>(std::log10(s)));
    MeasuredData data = plain;
    data.Sigma.assign(data.Size(), s);
    data.Columns.Sigma = 3;
    try {
      const FitResult r = FitMeasuredData(Request(Formula("A+B*X"), {1, 1}), data);
      for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_LE(Relative(r.Values[k], unweighted.Values[k]), 1e-14) << k;
        EXPECT_LE(Relative(r.StandardErrors[k], unweighted.StandardErrors[k]), 1e-8) << k;
      }
      EXPECT_LE(Relative(r.Rss * s * s, unweighted.Rss), 1e-12);
    } catch (const FitFailed& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

struct DeviationCase {
  long double sigma;
  const char* message;
};

TEST(FitLimits, ADeviationWhoseWeightCannotBeHeldIsRefused) {
  const std::vector<DeviationCase> rows = {
      {1e-4940L, "The standard deviation of point 3 is too small to weigh (1e-4940)"},
      {1e-2500L, "The standard deviation of point 3 is too small to weigh (1e-2500)"},
      {1e2500L, "The standard deviation of point 3 is too large to weigh (1e+2500)"},
      {1e4000L, "The standard deviation of point 3 is too large to weigh (1e+4000)"},
  };
  for (const DeviationCase& row : rows) {
    MeasuredData data = NoisyLine();
    data.Sigma.assign(data.Size(), 1);
    data.Sigma[2] = row.sigma;
    data.Columns.Sigma = 3;
    try {
      FitMeasuredData(Request(Formula("A+B*X"), {1, 1}), data);
      ADD_FAILURE() << row.message;
    } catch (const RefusedError& e) {
      EXPECT_STREQ(e.what(), row.message);
    }
  }
}

TEST(FitLimits, RSquaredOfEqualOrdinatesIsOneOnlyForAnExactFit) {
  const MeasuredData flat = Points({1, 2, 3, 4}, {5, 5, 5, 5});
  const FitResult poor = FitMeasuredData(Request(Formula("A*X"), {1}), flat);
  EXPECT_GT(poor.Rss, 16);
  EXPECT_TRUE(std::isnan(poor.RSquared));
  const FitResult exact = FitMeasuredData(Request(Formula("A+B*X"), {1, 1}), flat);
  EXPECT_EQ(exact.Rss, 0);
  EXPECT_EQ(exact.RSquared, 1);
}

TEST(FitLimits, AFaultInAChunkReachesTheCaller) {
  // Several chunks where the machine has several cores; on one, the calling thread's own throw.
  const std::size_t points = 1 << 20;
  EXPECT_THROW(fit::ForEachChunk(points,
                                 [](std::size_t from, std::size_t, std::size_t) {
                                   if (from > 0) throw std::bad_alloc();
                                 }),
               std::bad_alloc);
  EXPECT_THROW(fit::ForEachChunk(points,
                                 [](std::size_t from, std::size_t, std::size_t) {
                                   if (from == 0) throw std::runtime_error("first");
                                 }),
               std::runtime_error);
}

}  // namespace
}  // namespace veltrana
