// SPDX-License-Identifier: GPL-2.0-or-later
// The writer on several threads against the plain loop: the same bytes for both layouts and every
// function, the same first failure, and a cancel or a failure that leaves the old file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "engine/Parameters.h"
#include "engine/SampleRequests.h"
#include "functions/FunctionTable.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

SampleRange Range(Extended min, Extended max, Extended del) { return {Real6(min), Real6(max), Real6(del)}; }

// What a write left: the file's bytes, or the failure's message.
struct Outcome {
  std::optional<Bytes> bytes;
  std::string error;
};

class ParallelWriterTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return dir_.File(name); }
  static Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::size_t Entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_.Path()), {})); }

  // Writes over an old file; a failure must leave the old file and nothing else.
  Outcome Write(Page page, const WorkingParameters& p, const SamplingOptions& options) {
    const auto path = Path("out.rlt");
    const Bytes old = {'o', 'l', 'd'};
    std::ofstream(path, std::ios::binary).write("old", 3);
    try {
      WriteSampleFile(page, path, p, options);
    } catch (const Error& e) {
      EXPECT_EQ(Read(path), old) << e.what();
      EXPECT_EQ(Entries(), 1u);
      return {std::nullopt, e.what()};
    }
    EXPECT_EQ(Entries(), 1u);
    return {Read(path), ""};
  }

  // The plain loop, then several thread counts and run lengths, down to runs shorter than a row.
  void ExpectSameAsPlainLoop(Page page, const WorkingParameters& p, bool expectFailure = false) {
    const Outcome plain = Write(page, p, {.Threads = 1});
    EXPECT_EQ(!plain.bytes, expectFailure) << plain.error;
    if (plain.bytes) {
      EXPECT_GT(plain.bytes->size(), 4000u * 6) << "too few samples for several runs";
    }
    for (const SamplingOptions o : {SamplingOptions{.Threads = 3, .RunSamples = 1000},
                                    SamplingOptions{.Threads = 8, .RunSamples = 777},
                                    SamplingOptions{.Threads = 16, .RunSamples = 64}}) {
      SCOPED_TRACE("threads " + std::to_string(o.Threads) + ", runs of " + std::to_string(o.RunSamples));
      const Outcome parallel = Write(page, p, o);
      EXPECT_EQ(parallel.error, plain.error);
      ASSERT_EQ(parallel.bytes.has_value(), plain.bytes.has_value());
      if (plain.bytes) {
        EXPECT_TRUE(*parallel.bytes == *plain.bytes) << "bytes differ";
      }
    }
  }

  test::TempFolder dir_;
};

struct RangeCase {
  const char* what;
  SampleRange x;
};

TEST_F(ParallelWriterTest, OneVariableRangesGiveTheBytesOfThePlainLoop) {
  const RangeCase cases[] = {
      {"across zero, a step not exact in Real6", Range(-3.3L, 2.7L, 0.00037L)},
      {"a single-precision step", Range(-2, 2, 0.001f)},
      {"many exponents from near zero", Range(1e-9L, 0.5L, 0.00002L)},
      {"negative only", Range(-500, -20, 0.07L)},
      {"large values", Range(1e30L, 1.0000001e30L, 5e19L)},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    WorkingParameters p = DefaultParameters();
    p.CurveIndex = 6;  // A sin(B x + C)
    p.CurveCoefficients = {Real6(1.5L), Real6(3.0L), Real6(0.25L)};
    p.SampleX = c.x;
    ExpectSameAsPlainLoop(Page::XY, p);
  }
}

TEST_F(ParallelWriterTest, TwoVariableGridsGiveTheBytesOfThePlainLoop) {
  struct GridCase {
    const char* what;
    SampleRange x, y;
  };
  const GridCase cases[] = {
      {"rows longer than a run", Range(-2, 2, 0.1L), Range(-2, 2, 0.002L)},
      {"runs across rows", Range(-2, 2.1L, 0.013L), Range(-1, 1, 0.07L)},
      {"one sample per row", Range(-7, 7, 0.001L), Range(0, 0, 1)},
      {"descending ordinates", Range(-1, 1, 0.01L), Range(3, -3, -0.3L)},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.what);
    WorkingParameters p = DefaultParameters();
    p.SurfaceIndex = 1;  // A cos(B X) + C cos(D Y)
    p.SurfaceCoefficients = {Real6(1.0L), Real6(2.0L), Real6(0.5L), Real6(3.0L)};
    p.SampleX = c.x;
    p.SampleY = c.y;
    ExpectSameAsPlainLoop(Page::XYZ, p);
  }
}

TEST_F(ParallelWriterTest, EveryFunctionGivesTheBytesOfThePlainLoop) {
  for (std::uint8_t i = 0; i < kCurveCount; ++i) {
    SCOPED_TRACE(FunctionTable[i].ListText);
    WorkingParameters p = DefaultParameters();
    p.CurveIndex = i;
    p.CurveCoefficients = {Real6(2.0L), Real6(1.5L), Real6(-0.5L), Real6(0.75L), Real6(-1.0L)};
    p.SampleX = Range(-2.5L, 2.5L, 0.003L);
    ExpectSameAsPlainLoop(Page::XY, p);
  }
  for (std::uint8_t i = 0; i < kSurfaceCount; ++i) {
    SCOPED_TRACE(FunctionTable[kCurveCount + i].ListText);
    WorkingParameters p = DefaultParameters();
    p.SurfaceIndex = i;
    p.SurfaceCoefficients = {Real6(2.0L), Real6(1.5L), Real6(-0.5L), Real6(0.75L)};
    p.SampleX = Range(-2, 2, 0.03L);
    p.SampleY = Range(-2, 2, 0.05L);
    ExpectSameAsPlainLoop(Page::XYZ, p);
  }
}

// Several samples fail, in different runs: the one reported is the first in file order.
TEST_F(ParallelWriterTest, TheFirstFailureInFileOrderIsReported) {
  struct FailureCase {
    const char* what;
    Page page;
    std::uint8_t index;
    Coefficients c;
    SampleRange x, y;
    const char* message;
  };
  // sin(1) / x^3: near zero x^3 falls below the Real6 range and its reciprocal divides by zero;
  // a little further out the reciprocal is too large for a Real6.
  const Coefficients cube = {Real6(1.0L), Real6(0.0L), Real6(1.0L), Real6(-3.0L)};
  const FailureCase cases[] = {
      {"overflow before division by zero", Page::XY, 14, cube, Range(-2e-13L, -1e-14L, 1.6e-16L), Range(0, 0, 1),
       "Floating point overflow"},
      {"division by zero before overflow", Page::XY, 14, cube, Range(1e-14L, 2e-13L, 1.6e-16L), Range(0, 0, 1),
       "Floating point division by zero"},
      {"exponential overflow half-way", Page::XY, 2, {Real6(1.0L), Real6(1.0L)}, Range(0, 100, 0.01L),
       Range(0, 0, 1), "Floating point overflow"},
      {"the abscissa's last step overflows", Page::XY, 6, {Real6(1.0L), Real6(1e-38L)},
       Range(1.7e38L, kReal6Max, 1e32L), Range(0, 0, 1), "Floating point overflow"},
      {"the ordinate's step overflows", Page::XYZ, 0, {Real6(1.0L)}, Range(0, 100, 0.01L),
       Range(1.7e38L, 1.7e38L, 1e37L), "Floating point overflow"},
      {"a surface overflows in a late row", Page::XYZ, 3, {Real6(1.0L), Real6(1.0L), Real6(1.0L), Real6(0.0L)},
       Range(0, 100, 0.5L), Range(-1, 1, 0.01L), "Floating point overflow"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    WorkingParameters p = DefaultParameters();
    p.CurveIndex = p.SurfaceIndex = c.index;
    p.CurveCoefficients = p.SurfaceCoefficients = c.c;
    p.SampleX = c.x;
    p.SampleY = c.y;
    const Outcome plain = Write(c.page, p, {.Threads = 1});
    EXPECT_EQ(plain.error, c.message);
    ExpectSameAsPlainLoop(c.page, p, true);
  }
}

// Answers "go on" a given number of times, then "stop".
class StopAfter : public WorkProgress {
 public:
  explicit StopAfter(int reports) : left_(reports) {}
  bool Advance(std::uint64_t done, std::uint64_t total) override {
    EXPECT_LE(done, total);
    EXPECT_GE(done, last_);
    last_ = done;
    ++calls;
    return left_-- > 0;
  }
  int calls = 0;

 private:
  int left_;
  std::uint64_t last_ = 0;
};

TEST_F(ParallelWriterTest, ACancelledWriteKeepsTheOldFile) {
  WorkingParameters p = DefaultParameters();
  p.SampleY = Range(-2, 2, 0.002L);  // 2001 per row
  for (const Page page : {Page::XY, Page::XYZ}) {
    // 800001 samples, or 201 rows
    p.SampleX = page == Page::XY ? Range(-100, 100, 0.001L) : Range(-2, 2, 0.02L);
    for (const unsigned threads : {1u, 4u}) {
      for (const int reports : {0, 3}) {
        SCOPED_TRACE("threads " + std::to_string(threads) + ", cancelled after " + std::to_string(reports));
        const auto path = Path("kept.rlt");
        std::ofstream(path, std::ios::binary).write("old", 3);
        StopAfter stop(reports);
        EXPECT_THROW(WriteSampleFile(page, path, p, {.Threads = threads, .Progress = &stop}), WorkCancelled);
        EXPECT_EQ(stop.calls, reports + 1);
        EXPECT_EQ(Read(path), Bytes({'o', 'l', 'd'}));
        EXPECT_EQ(Entries(), 1u);
      }
    }
  }
}

TEST_F(ParallelWriterTest, ProgressCountsEverySample) {
  WorkingParameters p = DefaultParameters();
  p.SampleX = Range(-100, 100, 0.001L);
  StopAfter never(1000000);
  WriteSampleFile(Page::XY, Path("all.rlt"), p, {.Threads = 4, .Progress = &never});
  const auto samples = fs::file_size(Path("all.rlt")) / 6 - 4;
  EXPECT_GT(never.calls, 10);
  // The first report is the whole count, and so is the last one of the threads.
  struct Last : WorkProgress {
    std::uint64_t done = 0, total = 0;
    bool Advance(std::uint64_t d, std::uint64_t t) override {
      done = d;
      total = t;
      return true;
    }
  } last;
  WriteSampleFile(Page::XY, Path("all.rlt"), p, {.Threads = 4, .Progress = &last});
  EXPECT_EQ(last.done, samples);
  EXPECT_EQ(last.total, samples);
  // The plain loops end whole too, the last run shorter than the others.
  last = {};
  WriteSampleFile(Page::XY, Path("all.rlt"), p, {.Threads = 1, .Progress = &last});
  EXPECT_EQ(last.done, samples);
  EXPECT_EQ(last.total, samples);
  p.SurfaceIndex = 2;  // A cos(B X + C Y + D): no rows of their own, so the plain loop
  p.SampleX = Range(-1, 1, 0.01L);
  p.SampleY = Range(-1, 1, 0.001L);
  last = {};
  WriteSampleFile(Page::XYZ, Path("all.rlt"), p, {.Threads = 1, .Progress = &last});
  EXPECT_EQ(last.done, fs::file_size(Path("all.rlt")) / 6 - 6);
  EXPECT_EQ(last.total, last.done);
}

}  // namespace
}  // namespace veltrana
