// SPDX-License-Identifier: GPL-2.0-or-later
#include "samplefile/SampleHeader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/Errors.h"
#include "tests/support/RecordFiles.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

using ::testing::HasSubstr;
using test::TempFolder;
using test::WriteRecords;

// Writes small record files into a temporary folder and checks what the one- and two-variable
// header readers make of them: the counts, the number of records consumed and the refusal texts.
// ErrorOf serves the failure cases: it opens the file, runs the given reader and returns the
// message of a thrown Error, or "no error". The tests of accepted counts call the readers
// directly, so an exception there fails the test.
template <typename Read>
std::string ErrorOf(const std::string& file, Read read) {
  try {
    // Opened inside the try, so that a file that cannot be opened yields a message too; the
    // missing-file case relies on it.
    RecordReader reader(file);
    read(reader);
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

TEST(SampleHeaderTest, OneVariableHeaderAndCurveCount) {
  TempFolder dir;
  struct Case {
    Extended r;
    int curves;
  };
  // The count is the fourth record rounded half to even, plus one: 8.5 rounds to 8 and gives 9,
  // -0.5 rounds to 0 and gives 1.
  for (const Case& c : std::vector<Case>{{0, 1}, {1, 2}, {9, 10}, {8.5L, 9}, {-0.5L, 1}, {0.4L, 1}}) {
    RecordReader reader(WriteRecords(dir.File("h.rlt"), {-2, 2, 0.05L, c.r, 7}));
    const OneVariableHeader h = ReadOneVariableHeader(reader);
    EXPECT_EQ(h.CurveCount, c.curves) << c.r;
    EXPECT_EQ(h.Xmin, Real6(-2));
    EXPECT_EQ(h.Xmax, Real6(2));
    EXPECT_EQ(h.Step, Real6(0.05L));
    // The fifth record, 7, must stay unread.
    EXPECT_EQ(reader.Position(), 4u);
  }
  // Xmin beyond Xmax visits one position whatever the step.
  RecordReader reversed(WriteRecords(dir.File("r.rlt"), {2, -2, 0, 0}));
  EXPECT_EQ(ReadOneVariableHeader(reversed).CurveCount, 1);
}

TEST(SampleHeaderTest, OneVariableRefusals) {
  TempFolder dir;
  struct Case {
    std::vector<long double> records;
    std::string message;  // after "<file>: "
  };
  // Xmin equal to Xmax does not excuse a zero step, as {1, 1, 0, 0} shows, although the reversed
  // range above passes with one.
  const std::vector<Case> cases = {
      {{-2, 2, 0, 0}, "the step 0 never reaches Xmax"},
      {{-2, 2, -0.5L, 0}, "the step -0.5 never reaches Xmax"},
      {{1, 1, 0, 0}, "the step 0 never reaches Xmax"},
      {{-2, 2, 1, 10}, "11 curves; a file holds 1 to 10"},
      {{-2, 2, 1, 9.5L}, "11 curves; a file holds 1 to 10"},  // halves to even: 10 + 1
      {{-2, 2, 1, -1}, "0 curves; a file holds 1 to 10"},
      {{-2, 2, 1, -1.5L}, "-1 curves; a file holds 1 to 10"},
      {{-2, 2, 1, 0x1p100L}, "1.2676506002282294e+30 curves; a file holds 1 to 10"},
      // Neighbouring Real6 values lie 2 apart at 2^40.
      {{0x1p40L, 0x1p40L, 0.75L, 0}, "the step 0.75 is too small to move x at 1099511627776"},
      // Just below 2^40 they lie 1 apart: -2^40 + 0.5 is a tie, which goes away from zero.
      {{-0x1p40L, 1, 0.5L, 0}, "the step 0.5 is too small to move x at -1099511627776"},
      {{0, 0x1p40L, 0.5L, 0}, "the step 0.5 is too small to move x at 1099511627776"},
  };
  for (const Case& c : cases) {
    const std::string file = WriteRecords(dir.File("bad.rlt"), c.records);
    EXPECT_EQ(ErrorOf(file, ReadOneVariableHeader), file + ": " + c.message);
  }
  // More positions times curves than a file may hold.
  const std::string big = WriteRecords(dir.File("big.rlt"), {0, 100, 1e-5L, 1});
  // About ten million positions times two curves exceed the limit; the exact product is not
  // pinned, only the text after it.
  EXPECT_THAT(ErrorOf(big, ReadOneVariableHeader), HasSubstr(" samples; a file holds at most 16777216"));
  // One curve over the same range stays below the limit, and the header is accepted though no
  // sample records follow it.
  const std::string fits = WriteRecords(dir.File("fits.rlt"), {0, 100, 1e-5L, 0});
  EXPECT_EQ(ErrorOf(fits, ReadOneVariableHeader), "no error");
}

TEST(SampleHeaderTest, TwoVariableCounts) {
  TempFolder dir;
  struct Case {
    std::vector<long double> records;
    int nx, ny;
  };
  // Each count is the range over the step, rounded, plus one: 10 / 0.3 = 33.3 gives 34. A
  // descending range needs a negative step: -4 / -0.5 = 8 gives 9.
  for (const Case& c : std::vector<Case>{{{-2, 2, 0.2L, -2, 2, 0.2L}, 21, 21},
                                         {{-2, 2, 1, -5, 5, 0.3L}, 5, 34},
                                         {{0, 65534, 1, 0, 0, 1}, 65535, 1},
                                         {{2, 2, 1, 0, 0.5L, 0.2L}, 1, 3},  // Round(2.5) = 2
                                         {{2, -2, -0.5L, 0, 0, 1}, 9, 1}}) {
    RecordReader reader(WriteRecords(dir.File("h2.rlt"), c.records));
    const TwoVariableHeader h = ReadTwoVariableHeader(reader);
    EXPECT_EQ(h.NX, c.nx);
    EXPECT_EQ(h.NY, c.ny);
    EXPECT_EQ(reader.Position(), 6u);
  }
}

TEST(SampleHeaderTest, TwoVariableRefusals) {
  TempFolder dir;
  struct Case {
    std::vector<long double> records;
    std::string message;
  };
  // A step pointing away from the maximum gives a negative quotient: -4 / 0.2 = -20, so NX is -19.
  // In the last case each count fits its own limit, but the product, 20012001, does not.
  const std::vector<Case> cases = {
      {{2, -2, 0.2L, -2, 2, 0.2L}, "NX is -19; a file holds 1 to 65535"},
      {{-2, 2, 0.2L, 2, -2, 0.5L}, "NY is -7; a file holds 1 to 65535"},
      {{0, 65535, 1, 0, 0, 1}, "NX is 65536; a file holds 1 to 65535"},
      {{0, 0x1p100L, 1, 0, 0, 1}, "NX is 1.2676506002282294e+30; a file holds 1 to 65535"},
      {{0, 10000, 1, 0, 2000, 1}, "10001 x 2001 samples; a file holds at most 16777216"},
  };
  for (const Case& c : cases) {
    const std::string file = WriteRecords(dir.File("bad2.rlt"), c.records);
    EXPECT_EQ(ErrorOf(file, ReadTwoVariableHeader), file + ": " + c.message);
  }
  // A zero step fails in the division itself, 0 / 0 included, so no file name precedes the
  // message.
  for (const auto& records : {std::vector<long double>{-2, 2, 0, -2, 2, 0.2L},
                              std::vector<long double>{0, 0, 0, -2, 2, 0.2L},
                              std::vector<long double>{-2, 2, 0.2L, 0, 0, 0}}) {
    EXPECT_EQ(ErrorOf(WriteRecords(dir.File("zero.rlt"), records), ReadTwoVariableHeader),
              "Floating point division by zero");
  }
}

TEST(SampleHeaderTest, ShortOrMissingFiles) {
  TempFolder dir;
  // One record short of the four needed; the next case has five of six.
  EXPECT_EQ(ErrorOf(WriteRecords(dir.File("s1.rlt"), {-2, 2, 1}), ReadOneVariableHeader), "Read beyond end of file");
  EXPECT_EQ(ErrorOf(WriteRecords(dir.File("s2.rlt"), {-2, 2, 1, -2, 2}), ReadTwoVariableHeader),
            "Read beyond end of file");
  EXPECT_EQ(ErrorOf(WriteRecords(dir.File("s0.rlt"), {}), ReadOneVariableHeader), "Read beyond end of file");
  EXPECT_EQ(ErrorOf(dir.File("none.rlt"), ReadOneVariableHeader), "File not found");
}

}  // namespace
}  // namespace veltrana
