// SPDX-License-Identifier: GPL-2.0-or-later
// The running integral as the sample writer writes it: sin against 1 - cos on [0, 10], the same
// bytes for any number of threads and for the threads' runs of several curves, a fault raised in
// file order, and a cancel before anything is written.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Errors.h"
#include "core/Real6.h"
#include "core/WorkProgress.h"
#include "engine/DiagramCurves.h"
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
