// SPDX-License-Identifier: GPL-2.0-or-later
// The running integral as the sample writer writes it: sin against 1 - cos on [0, 10], a table of
// harder cases against mpmath, the same bytes for any number of threads and for the threads' runs
// of several curves, a fault raised in file order at the position it belongs to, a pole refused
// with the X that has no value, and a cancel before anything is written.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>

#include "core/Errors.h"
#include "core/Real6.h"
#include "core/WorkProgress.h"
#include "engine/DiagramCurves.h"
#include "functions/Formula.h"
#include "functions/FunctionTable.h"
#include "samplefile/IntegralColumn.h"
#include "engine/SampleRequests.h"
#include "samplefile/SampleFileWriter.h"
#include "samplefile/SampleLayout.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

using test::ReadBytes;
using test::TempFolder;

WorkingParameters Sine(Extended min, Extended max, Extended del) {
  WorkingParameters p = DefaultParameters();
  p.CurveIndex = 6;  // A·sin(B·x + C)
  p.CurveCoefficients = {};
  p.CurveCoefficients[0] = Real6(1.0L);
  p.CurveCoefficients[1] = Real6(1.0L);
  p.SampleX = {Real6(min), Real6(max), Real6(del)};
  return p;
}

std::vector<Real6> Records(const std::string& bytes) {
  std::vector<Real6> r;
  for (std::size_t at = 0; at + 6 <= bytes.size(); at += 6)
    r.push_back(Real6::FromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data() + at)));
  return r;
}

TEST(IntegralCurve, SineAgainstOneMinusCosine) {
  const TempFolder dir;
  const WorkingParameters p = Sine(0, 10, 0.2L);
  WriteSampleFile(Page::XY, dir / "i.rlt", p, CurveDiagram{{SelectedIntegral(p)}});
  const std::vector<Real6> r = Records(ReadBytes(dir / "i.rlt"));
  ASSERT_GT(r.size(), 200u);
  const Extended first = r[0], step = r[2];
  EXPECT_EQ(r[3], Real6());  // one curve
  Real6 x(first);
  EXPECT_EQ(r[4], Real6());  // nothing yet at the start of the range
  for (std::size_t k = 4; k < r.size(); ++k) {
    const Extended exact = 1 - std::cos(static_cast<Extended>(x));
    // Relative wherever the integral stands clear of 0; near its zeros the Real6 nodes' rounding
    // sets an absolute floor.
    EXPECT_LE(std::fabs(r[k] - exact), 1e-10L * std::fmax(std::fabs(exact), 0.02L)) << "at x = " << x.Value();
    x = Real6(x + step);
  }
  EXPECT_GT(static_cast<Extended>(x), 10.0L);
}

struct IntegralCase {
  const char* Name;
  int Curve;  // -1: the typed formula
  std::initializer_list<double> C;
  const char* Formula;
  double Min, Max, Del;
  std::initializer_list<long double> F;  // at every position of the file
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const IntegralCase& c, std::ostream* os) { *os << c.Name; }

const IntegralCase kIntegralCases[] = {
#include "tests/engine/IntegralReferences.inc"
};

WorkingParameters ParametersOf(const IntegralCase& k) {
  WorkingParameters p = DefaultParameters();
  p.CurveIndex = k.Curve < 0 ? kCurveFormulaIndex : static_cast<std::uint8_t>(k.Curve);
  if (k.Curve < 0) p.CurveFormula = CompileFormula(k.Formula, FormulaVariables::X);
  p.CurveCoefficients = {};
  std::size_t i = 0;
  for (const double v : k.C) p.CurveCoefficients[i++] = Real6(v);
  p.SampleX = {Real6(k.Min), Real6(k.Max), Real6(k.Del)};
  return p;
}

class IntegralReference : public ::testing::TestWithParam<IntegralCase> {};

// Singular ends, oscillation faster than the step, kinks and a narrow bell: every sample within
// 1e-9 (1 + |F|) of the integral from the start.
TEST_P(IntegralReference, EverySampleWithinTheTolerance) {
  const IntegralCase& k = GetParam();
  const TempFolder dir;
  const WorkingParameters p = ParametersOf(k);
  WriteSampleFile(Page::XY, dir / "i.rlt", p, CurveDiagram{{SelectedIntegral(p)}});
  const std::vector<Real6> r = Records(ReadBytes(dir / "i.rlt"));
  ASSERT_EQ(r.size(), 4 + k.F.size());
  std::size_t at = 4;
  for (const long double f : k.F) {
    EXPECT_LE(std::fabs(r[at] - f), 1e-9L * (1 + std::fabs(f)))
        << "sample " << at - 4 << ": " << r[at].Value() << " against " << static_cast<double>(f);
    ++at;
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, IntegralReference, ::testing::ValuesIn(kIntegralCases),
                         [](const auto& c) { return std::string(c.param.Name); });

// 1/(X - 0.3) sampled every 1/16 from 0: the step from 0.25 to 0.3125 holds the pole. Every
// position before it has its value; that one is refused, naming it, and nothing finite follows.
TEST(IntegralCurve, PoleRefusedAtThePositionAfterIt) {
  WorkingParameters p = Sine(0, 1, 0.25L);
  p.CurveIndex = kCurveFormulaIndex;
  p.CurveFormula = CompileFormula("1/(X-0.3)", FormulaVariables::X);
  const FileCurve curve = FileCurveOf(SelectedIntegral(p));
  const IntegralColumn column(curve, p.SampleX.Min, p.SampleX.Max, Real6(0.0625L), 17, 4);
  Extended expected = 0;
  for (int k = 0; k <= 4; ++k) {
    const Extended x = k / 16.0L;
    if (k > 0) expected = std::log(std::fabs(x - 0.3L) / 0.3L);
    EXPECT_NEAR(static_cast<double>(column.At(Real6(x))), static_cast<double>(expected), 1e-9) << "at " << k;
  }
  const char* message = "The running integral has no value at X = 0.3125: its step from X = 0.25 does not converge";
  try {
    column.At(Real6(0.3125L));
    FAIL() << "a value across the pole";
  } catch (const RefusedError& e) {
    EXPECT_STREQ(e.what(), message);
  }
  const TempFolder dir;
  try {
    WriteSampleFile(Page::XY, dir / "p.rlt", p, CurveDiagram{{SelectedCurve(p), SelectedIntegral(p)}});
    FAIL() << "written across the pole";
  } catch (const RefusedError& e) {
    EXPECT_STREQ(e.what(), message);
  }
}

struct ThreadCase {
  const char* Name;
  bool WithOthers;  // the integral among other curves: the threads' runs of several curves
};
class IntegralThreads : public ::testing::TestWithParam<ThreadCase> {};

TEST_P(IntegralThreads, SameBytesForOneAndFifteenThreads) {
  const TempFolder dir;
  const WorkingParameters p = Sine(-3, 7, 0.0004L);  // 100001 positions
  CurveDiagram d{{SelectedIntegral(p)}};
  if (GetParam().WithOthers) d.Curves = {SelectedCurve(p), SelectedIntegral(p), SelectedCurve(p, 1)};
  WriteSampleFile(Page::XY, dir / "one.rlt", p, d, {.Threads = 1});
  WriteSampleFile(Page::XY, dir / "many.rlt", p, d, {.Threads = 15, .RunSamples = 4096});
  const std::string one = ReadBytes(dir / "one.rlt");
  EXPECT_GT(one.size(), 100000u * 6);
  EXPECT_EQ(one, ReadBytes(dir / "many.rlt"));
}
INSTANTIATE_TEST_SUITE_P(Threads, IntegralThreads,
                         ::testing::Values(ThreadCase{"Alone", false}, ThreadCase{"WithOtherCurves", true}),
                         [](const auto& c) { return std::string(c.param.Name); });

TEST(IntegralCurve, FaultComesWhereTheFileReachesIt) {
  // A·exp(B·x) with B = 1 from 80: the step past about 88 overflows. The plain curve beside it
  // fails at the same abscissa, so the first fault in file order is the integral's only when it
  // stands first.
  const TempFolder dir;
  WorkingParameters p = Sine(80, 95, 0.5L);
  p.CurveIndex = 2;
  const std::string path = dir / "e.rlt";
  test::WriteBytes(path, "kept");
  EXPECT_THROW(WriteSampleFile(Page::XY, path, p, CurveDiagram{{SelectedIntegral(p)}}), FloatOverflow);
  EXPECT_EQ(ReadBytes(path), "kept");  // nothing written over the old file
}

// Stops at the second question, which the integral's first block of steps asks.
class StopSoon : public WorkProgress {
 public:
  bool Advance(std::uint64_t, std::uint64_t) override { return ++asked_ < 2; }
  int asked_ = 0;
};

TEST(IntegralCurve, CancelWhileSummingLeavesTheOldFile) {
  const TempFolder dir;
  const WorkingParameters p = Sine(-3, 7, 0.0004L);
  const std::string path = dir / "c.rlt";
  test::WriteBytes(path, "kept");
  StopSoon stop;
  EXPECT_THROW(WriteSampleFile(Page::XY, path, p, CurveDiagram{{SelectedIntegral(p)}}, {.Progress = &stop}),
               WorkCancelled);
  EXPECT_EQ(stop.asked_, 2);
  EXPECT_EQ(ReadBytes(path), "kept");
}

TEST(IntegralCurve, NamedAndKeptAsAnIntegral) {
  const WorkingParameters p = Sine(0, 1, 0.1L);
  const DiagramCurve c = SelectedIntegral(p);
  EXPECT_EQ(c.Source, CurveSource::Integral);
  EXPECT_EQ(c.Order, 1);
  EXPECT_EQ(c.Name, "\xE2\x88\xAB(Y=Asin(BX+C))");
}

}  // namespace
}  // namespace veltrana
