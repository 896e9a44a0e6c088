// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "engine/Parameters.h"
#include "core/RecordFile.h"
#include "engine/SampleRequests.h"
#include "samplefile/SampleHeader.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Rounds each value to Real6 and lays its six bytes behind the one before, with no padding, so the
// result can be compared with a file's bytes or written out as a header.
Bytes Encoded(std::initializer_list<Extended> values) {
  Bytes out;
  for (Extended v : values) {
    std::uint8_t b[6];
    Real6(v).ToBytes(b);
    out.insert(out.end(), b, b + 6);
  }
  return out;
}

// The three values are rounded to Real6 here, as a request holds them. For a curve the file steps
// by a quarter of del: 0.0001 over -100 to 100 gives steps of 0.000025. A surface steps by del
// itself.
SampleRange Range(Extended min, Extended max, Extended del) { return {Real6(min), Real6(max), Real6(del)}; }

// googletest builds a new fixture for each test, so a test starts with its own folder and
// Entries() counts only what that test put there.
class SampleFileWriterTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return folder_.File(name); }
  static Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Returns the header along with the samples: a curve's first sample is element 4, a surface's is
  // element 6.
  static std::vector<Extended> Values(const std::string& path) {
    RecordReader r(path);
    std::vector<Extended> v;
    while (!r.Eof()) v.push_back(r.Read());
    return v;
  }
  // Counts everything in the folder, so a temporary left behind by a write shows up as an extra
  // entry.
  std::size_t Entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_.Path()), {})); }
  // Writes an old file, lets the call fail, and checks that the old file and nothing else remains.
  template <typename Call>
  void ExpectOldFileKept(Call call) {
    // The call receives this path and must write to it alone: another file left in the folder, by
    // the call or by the test before it, breaks the count of one entry. The helper can run several
    // times in one test, because opening the stream truncates the file.
    const auto path = Path("old.rlt");
    std::ofstream(path, std::ios::binary) << "old content";
    call(path);
    EXPECT_EQ(Read(path), Bytes({'o', 'l', 'd', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't'}));
    EXPECT_EQ(Entries(), 1u);
  }
  test::TempFolder folder_;
};

TEST_F(SampleFileWriterTest, StartUpOneVariableFileByteForByte) {
  const auto path = Path("FN1001.rlt");
  WriteSampleFile(Page::XY, path, DefaultParameters());
  // Four header records take 24 bytes and the 82 samples 82 * 6 = 492, together 516.
  Bytes expected = {0x82, 0, 0, 0, 0, 0x80, 0x82, 0, 0, 0, 0, 0, 0x7C, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C, 0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 82; ++k) expected.insert(expected.end(), {0x81, 0, 0, 0, 0, 0});  // y = 1 everywhere
  EXPECT_EQ(Read(path), expected);
  EXPECT_EQ(expected.size(), 516u);
}

TEST_F(SampleFileWriterTest, AbscissasAccumulateAsRealSix) {
  WorkingParameters p = DefaultParameters();
  p.CurveCoefficients = {Real6(1.0L), Real6(0.0L), Real6(1.0L)};  // y = x shows the abscissas
  const auto path = Path("x.rlt");
  WriteSampleFile(Page::XY, path, p);
  const auto v = Values(path);
  ASSERT_EQ(v.size(), 86u);
  EXPECT_EQ(v[4], -2.0L);
  // Each abscissa is the one before it plus the step, summed in Extended and rounded back to
  // Real6. The rounding errors therefore add up, and computing Min + k * Step in one go would not
  // give the same values.
  EXPECT_EQ(v[5], static_cast<Extended>(Real6(-2.0L + static_cast<Extended>(Real6(0.05L)))));
  // The 82nd abscissa is still written: it does not exceed 2 + Step = 2.0500000000000114.
  EXPECT_EQ(v[85], static_cast<Extended>(2.0499999999774445));
}

TEST_F(SampleFileWriterTest, SinglePrecisionStepGivesEightyOneSamples) {
  WorkingParameters p = DefaultParameters();
  // Single precision makes 0.2 slightly too large, and a quarter of it is the 0.05000000074505806
  // checked below. After 81 steps x is about 2.05000006, above the limit 2 + Step = 2.0500000007,
  // so the 82nd sample of the start-up file drops out: 24 + 81 * 6 = 510 bytes.
  p.SampleX.Del = Real6(static_cast<Extended>(0.2f));
  const auto path = Path("FN1001.rlt");
  WriteSampleFile(Page::XY, path, p);
  EXPECT_EQ(fs::file_size(path), 510u);
  EXPECT_EQ(Values(path)[2], static_cast<Extended>(0.05000000074505806));
}

TEST_F(SampleFileWriterTest, StartUpTwoVariableFile) {
  const auto path = Path("FN2001.rlt");
  WriteSampleFile(Page::XYZ, path, DefaultParameters());
  const Bytes bytes = Read(path);
  // Six header records and 21 rows of 21 samples: (6 + 441) * 6 = 2682. X is constant along a row
  // and Y runs within it.
  ASSERT_EQ(bytes.size(), 2682u);
  const Bytes header = Encoded({-2, 2, 0.2L, -2, 2, 0.2L});
  EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
  const Bytes minusThree = {0x82, 0, 0, 0, 0, 0xC0};  // 1 + x + y at (-2, -2)
  // The samples begin at byte 36, behind six header records of six bytes.
  EXPECT_TRUE(std::equal(minusThree.begin(), minusThree.end(), bytes.begin() + 36));
  const auto v = Values(path);
  EXPECT_NEAR(static_cast<double>(v[6 + 20]), 1.0, 1e-9);        // row 0 ends at y = 2
  EXPECT_NEAR(static_cast<double>(v[6 + 20 * 21]), 1.0, 1e-9);   // row 20 starts at x = 2
  EXPECT_NEAR(static_cast<double>(v.back()), 5.0, 1e-9);
}

struct GridCase {
  const char* what;
  SampleRange x, y;
  Coefficients c;  // PlaneSurface: A + B x + C y
  std::size_t rows, perRow;
  // May list fewer values than a row has; only those given are compared.
  std::vector<Extended> firstRow;  // approximately
  Extended lastX;                  // approximately, through B = 1
};

TEST_F(SampleFileWriterTest, TwoVariableRowsAndColumns) {
  const Real6 one(1.0L), zero;
  // Rows and columns are counted differently. Rows follow the loop up to Max + Step, so -2 to 2 by
  // 1 gives x = -2 to 3, six rows. The number per row is the rounded quotient plus one: 4 / 1 + 1
  // = 5, and 10 / 0.3 = 33.3 gives 33 + 1 = 34. From 2 to 1.5 by 1 the quotient -0.5 rounds to 0,
  // which leaves one sample per row.
  const GridCase cases[] = {
      {"unit steps", Range(-2, 2, 1), Range(-2, 2, 1), {zero, zero, one}, 6, 5, {-2, -1, 0, 1, 2}, 0},
      {"unit steps, x", Range(-2, 2, 1), Range(-2, 2, 1), {zero, one, zero}, 6, 5, {-2, -2, -2, -2, -2}, 3},
      {"NY rounds 33.3 down", Range(-2, 2, 0.2L), Range(-5, 5, 0.3L), {zero, zero, one}, 21, 34, {-5, -4.7L}, 0},
      {"NY of 1 from a range that rounds back", Range(-2, 2, 1), Range(2, 1.5L, 1), {zero, zero, one}, 6, 1, {2}, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    WorkingParameters p = DefaultParameters();
    p.SampleX = k.x;
    p.SampleY = k.y;
    p.SurfaceCoefficients = k.c;
    const auto path = Path("grid.rlt");
    WriteSampleFile(Page::XYZ, path, p);
    const auto v = Values(path);
    ASSERT_EQ(v.size(), 6 + k.rows * k.perRow);
    for (std::size_t j = 0; j < k.firstRow.size(); ++j) EXPECT_NEAR(double(v[6 + j]), double(k.firstRow[j]), 1e-9);
    // Only with B = 1 does the last sample show the last row's x.
    if (k.c[1] == one) {
      EXPECT_NEAR(double(v.back()), double(k.lastX), 1e-9);
    }
    if (k.perRow == 34) {
      // The last of 34 ordinates is -5 + 33 * 0.3 = 4.9, short of the maximum of 5.
      EXPECT_NEAR(double(v[6 + 33]), 4.9, 1e-9);
    }
  }
}

TEST_F(SampleFileWriterTest, OneVariableMinAboveMaxWritesOneSample) {
  WorkingParameters p = DefaultParameters();
  // The first sample is written although 3 already lies above the limit -3 + 0.05 = -2.95: four
  // header records and one sample make five.
  p.SampleX = Range(3, -3, 0.2L);
  const auto path = Path("one.rlt");
  WriteSampleFile(Page::XY, path, p);
  EXPECT_EQ(Values(path).size(), 5u);
  // A negative step whose first position already lies beyond Max + Step is no endless loop.
  p.SampleX = Range(3, 2, -0.2L);
  WriteSampleFile(Page::XY, path, p);
  EXPECT_EQ(Values(path).size(), 5u);
}

// Steps that point away from Max, or do not move, where the loop still ends: as written before.
TEST_F(SampleFileWriterTest, StepsAwayFromMaxWhereTheLoopEnds) {
  // In the surface cases a negative Y step is fine as long as the quotient is not negative: (-2 -
  // 2) / -1 + 1 = 5 ordinates, running downwards. In the last case the quotient is about 2.5e-31
  // and rounds to 0, so each of the six rows holds one sample, and the second value of firstRow is
  // really the start of the second row.
  const struct {
    const char* what;
    Page page;
    SampleRange x, y;
    std::size_t records;
    std::vector<Extended> firstRow;
  } cases[] = {
      {"negative step from above Max", Page::XY, Range(3, 2, -0.2L), Range(-2, 2, 1), 5, {}},
      {"zero step from above Max", Page::XY, Range(2, 1, 0), Range(-2, 2, 1), 5, {}},
      {"negative X step from above Max", Page::XYZ, Range(3, 2, -1), Range(-2, 2, 1), 6 + 5, {}},
      {"negative Y step down to Max", Page::XYZ, Range(-2, 2, 1), Range(2, -2, -1), 6 + 6 * 5, {2, 1, 0, -1, -2}},
      {"negative Y step below one step", Page::XYZ, Range(-2, 2, 1), Range(1e-30L, 0, -4), 6 + 6, {1e-30L, 1e-30L}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    WorkingParameters p = DefaultParameters();
    p.SampleX = k.x;
    p.SampleY = k.y;
    p.SurfaceCoefficients = {Real6(), Real6(), Real6(1.0L)};  // Z = Y
    const auto path = Path("ends.rlt");
    WriteSampleFile(k.page, path, p);
    const auto v = Values(path);
    ASSERT_EQ(v.size(), k.records);
    // Compared exactly, unlike the grid test: the expected value is rounded to Real6 first, as the
    // file's records are.
    for (std::size_t j = 0; j < k.firstRow.size(); ++j) EXPECT_EQ(double(v[6 + j]), double(Real6(k.firstRow[j])));
  }
}

struct RefusalCase {
  const char* what;
  Page page;
  SampleRange x, y;
  // Fragments that must all occur in the message, in no particular order.
  std::vector<std::string> inMessage;
};

TEST_F(SampleFileWriterTest, RefusesRequestsItCannotServeBeforeTouchingFiles) {
  // The totals come from the loop's own count. For 0 to 300 by 1 the rows run on to x = 301, so
  // 302 rows of 65535 make 19791570. In the cases rounded back onto the limit, 1e-30 - 4 rounds to
  // -4, which equals the limit 0 - 4 and is not above it, so the loop would go on downwards for
  // ever. The counts below 1 are the rounded quotient plus one: 3 to -3 by 1 gives -6 + 1 = -5,
  // and 2 to 1.4 gives -1 + 1 = 0.
  const RefusalCase cases[] = {
      {"zero step", Page::XY, Range(-2, 2, 0), Range(-2, 2, 1), {"The X step is zero: X never moves on from -2"}},
      {"negative step", Page::XY, Range(-2, 2, -0.2L), Range(-2, 2, 1), {"never"}},
      {"step too small to move x", Page::XY, Range(1e30L, 1e30L, 1), Range(-2, 2, 1), {"too small"}},
      {"too many samples", Page::XY, Range(-1e6L, 1e6L, 0.0001L), Range(-2, 2, 1), {"about 8", "16777216"}},
      {"NY above 65535", Page::XYZ, Range(-2, 2, 1), Range(-100, 100, 0.0001L), {"2000001", "65535"}},
      {"NX above 65535", Page::XYZ, Range(-100, 100, 0.0001L), Range(-2, 2, 1), {"2000001 rows", "65535"}},
      {"rows times NY", Page::XYZ, Range(0, 300, 1), Range(0, 65534, 1), {"19791570", "16777216"}},
      {"zero X step in two variables", Page::XYZ, Range(0, 1, 0), Range(-2, 2, 1), {"never"}},
      {"X step too small in two variables", Page::XYZ, Range(1e30L, 1e30L, 1), Range(-2, 2, 1), {"too small"}},
      // Steps that do not carry x from Min towards Max: the loop would write until the disk is full.
      {"negative step below Max", Page::XY, Range(0, 1, -8), Range(-2, 2, 1),
       {"The X step -8 never reaches the end of the range 0 to 1"}},
      {"negative step rounded back onto the limit", Page::XY, Range(1e-30L, 0, -4), Range(-2, 2, 1),
       {"The X step -4 never reaches the end of the range 1e-30 to 0"}},
      {"negative step at Max", Page::XY, Range(0, 0, -1), Range(-2, 2, 1),
       {"The X step -1 never reaches the end of the range 0 to 0"}},
      {"negative X step below Max in two variables", Page::XYZ, Range(0, 1, -8), Range(-2, 2, 1),
       {"The X step -8 never reaches the end of the range 0 to 1"}},
      {"negative X step rounded back in two variables", Page::XYZ, Range(1e-30L, 0, -4), Range(-2, 2, 1),
       {"The X step -4 never reaches the end of the range 1e-30 to 0"}},
      {"negative X step at Max in two variables", Page::XYZ, Range(0, 0, -1), Range(-2, 2, 1),
       {"The X step -1 never reaches the end of the range 0 to 0"}},
      {"negative Y step below Max", Page::XYZ, Range(-2, 2, 1), Range(0, 1, -8),
       {"The Y step -8 never reaches the end of the range 0 to 1"}},
      {"negative Y step at Max", Page::XYZ, Range(-2, 2, 1), Range(0, 0, -1),
       {"The Y step -1 never reaches the end of the range 0 to 0"}},
      // A surface's range whose maximum lies below its minimum gives a count below 1, which no
      // reader accepts.
      {"min above max in two variables", Page::XYZ, Range(3, -3, 1), Range(2, -2, 1),
       {"The Y range 2 to -2 by 1 ends below its start: NY is -3; a file holds 1 to 65535"}},
      {"X min above max in two variables", Page::XYZ, Range(3, -3, 1), Range(-2, 2, 1),
       {"The X range 3 to -3 by 1 ends below its start: NX is -5; a file holds 1 to 65535"}},
      {"NY rounds to 0", Page::XYZ, Range(-2, 2, 1), Range(2, 1.4L, 1),
       {"The Y range 2 to 1.4 by 1 ends below its start: NY is 0; a file holds 1 to 65535"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    WorkingParameters p = DefaultParameters();
    p.SampleX = k.x;
    p.SampleY = k.y;
    // Each request is tried twice: on a path with no file, which must stay absent, and over an old
    // file, which must stay as it was.
    const auto fresh = Path("fresh.rlt");
    try {
      WriteSampleFile(k.page, fresh, p);
      ADD_FAILURE() << "not refused";
    } catch (const RefusedError& e) {
      for (const auto& part : k.inMessage) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(fresh));
    ExpectOldFileKept([&](const std::string& path) { EXPECT_THROW(WriteSampleFile(k.page, path, p), RefusedError); });
  }
}

// The writer refuses a surface's reversed range in the words a reader uses for the header it would
// have written.
TEST_F(SampleFileWriterTest, RefusesAReversedSurfaceRangeAsTheReadersDo) {
  // The first two cases reverse Y and X in turn. In the third the quotient -0.6 rounds to -1, so
  // NY is 0.
  const std::array<std::array<SampleRange, 2>, 3> cases = {{{Range(-2, 2, 0.2L), Range(2, -2, 0.1L)},
                                                             {Range(2, -2, 0.2L), Range(-2, 2, 0.2L)},
                                                             {Range(-2, 2, 1), Range(2, 1.4L, 1)}}};
  for (const auto& [x, y] : cases) {
    const std::string header = Path("header.rlt");
    const Bytes bytes = Encoded({x.Min, x.Max, x.Del, y.Min, y.Max, y.Del});
    // The header alone is enough, with no samples behind it, since the reader has to refuse it on
    // the ranges.
    std::ofstream(header, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 36);
    std::string reader;
    try {
      RecordReader r(header);
      ReadTwoVariableHeader(r);
      ADD_FAILURE() << "the reader took the header";
    } catch (const RefusedError& e) {
      reader = std::string(e.what()).substr(header.size() + 2);  // after "PATH: "
    }
    WorkingParameters p = DefaultParameters();
    p.SampleX = x;
    p.SampleY = y;
    try {
      WriteSampleFile(Page::XYZ, Path("written.rlt"), p);
      ADD_FAILURE() << "the writer took the ranges";
    } catch (const RefusedError& e) {
      // Only the end is compared, because the writer puts words of its own before the colon.
      EXPECT_TRUE(std::string(e.what()).ends_with(": " + reader)) << e.what() << " | " << reader;
    }
  }
}

TEST_F(SampleFileWriterTest, RefusesAListPositionWithoutAFunction) {
  // Past the typed formulas' entries, and at those entries with no formula.
  WorkingParameters beyond = DefaultParameters();
  beyond.CurveIndex = 18;
  beyond.SurfaceIndex = 9;
  WorkingParameters noFormula = DefaultParameters();
  noFormula.CurveIndex = 17;
  noFormula.SurfaceIndex = 8;
  noFormula.CurveFormula = nullptr;
  noFormula.SurfaceFormula = nullptr;
  // Both layouts are refused within one call, so the old file has to outlast two attempts in a
  // row.
  for (const WorkingParameters& p : {beyond, noFormula}) {
    ExpectOldFileKept([&](const std::string& path) {
      EXPECT_THROW(WriteSampleFile(Page::XY, path, p), RefusedError);
      EXPECT_THROW(WriteSampleFile(Page::XYZ, path, p), RefusedError);
    });
  }
}

TEST_F(SampleFileWriterTest, ZeroYStepIsADivisionByZero) {
  WorkingParameters p = DefaultParameters();
  // NY comes from dividing Max - Min by the step, here 4 / 0, so the arithmetic error arrives
  // instead of a refusal.
  p.SampleY = Range(-2, 2, 0);
  ExpectOldFileKept([&](const std::string& path) { EXPECT_THROW(WriteSampleFile(Page::XYZ, path, p), FloatZeroDivide); });
}

// So is a zero X step from above Max: the loop would end after one row, but the readers cannot
// count its rows.
TEST_F(SampleFileWriterTest, ZeroXStepFromAboveMaxIsADivisionByZero) {
  WorkingParameters p = DefaultParameters();
  // For a curve the same range is written as a single sample, and for a surface a zero step from
  // below Max is refused as never ending. Only this combination ends in the division.
  p.SampleX = Range(2, 1, 0);
  ExpectOldFileKept([&](const std::string& path) { EXPECT_THROW(WriteSampleFile(Page::XYZ, path, p), FloatZeroDivide); });
}

TEST_F(SampleFileWriterTest, ArithmeticErrorHalfWayKeepsThePreviousFile) {
  WorkingParameters p = DefaultParameters();
  p.CurveIndex = 2;  // A e^(B x) overflows from x = 89 on
  // The curve steps by 4 / 4 = 1, so the samples for x = 0 to 88 succeed before the one at 89
  // fails.
  p.SampleX = Range(0, 100, 4);
  ExpectOldFileKept([&](const std::string& path) { EXPECT_THROW(WriteSampleFile(Page::XY, path, p), FloatOverflow); });
  p.SurfaceIndex = 3;  // A e^(B X) + C e^(D Y)
  // Starting at 80 puts e^X just below the largest Real6, which it passes at X = 89.
  p.SampleX = Range(80, 100, 1);
  ExpectOldFileKept([&](const std::string& path) { EXPECT_THROW(WriteSampleFile(Page::XYZ, path, p), FloatOverflow); });
}

TEST_F(SampleFileWriterTest, ReplacesAnExistingFile) {
  // The empty call changes nothing; it is there to lay down old.rlt, which the write below then
  // replaces.
  ExpectOldFileKept([](const std::string&) {});
  const auto path = Path("old.rlt");
  WriteSampleFile(Page::XY, path, DefaultParameters());
  EXPECT_EQ(fs::file_size(path), 516u);
  EXPECT_EQ(Entries(), 1u);
}

// How the write into a read-only target ended, for the process that tried it.
enum LockedOutcome : int { kDenied = 0, kWritten = 1, kOtherError = 2, kNoUnprivilegedUser = 3 };

// Turns every ending into a value, since this may run in a forked child: an exception that got out
// there would carry on through the test framework in a second process.
LockedOutcome WriteLocked(const std::string& path) {
  try {
    WriteSampleFile(Page::XY, path, DefaultParameters());
    return kWritten;
  } catch (const FileAccessDenied& e) {
    return std::string(e.what()) == "File access denied" ? kDenied : kOtherError;
  } catch (...) {
    return kOtherError;
  }
}

// Permissions do not stop root, so as root the write is tried by a child that has dropped to the
// unprivileged user nobody (uid and gid 65534); otherwise by this process.
LockedOutcome WriteLockedWithoutPrivileges(const std::string& path) {
  // Asks for the effective user, the one that file permissions are checked against.
  if (::geteuid() != 0) return WriteLocked(path);
  const pid_t child = ::fork();
  if (child < 0) return kNoUnprivilegedUser;
  // The child leaves through _exit on both paths. A normal return or exit would run destructors
  // and exit handlers a second time, among them the removal of the folder the parent still uses,
  // and could print buffered output twice.
  if (child == 0) {
    const gid_t nogroup = 65534;
    // The order matters: groups go first, because once the user id is dropped the process may no
    // longer change them. Setting the real, effective and saved ids together leaves no way back to
    // root.
    if (::setgroups(1, &nogroup) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
        ::setresuid(65534, 65534, 65534) != 0 || ::geteuid() == 0)
      ::_exit(kNoUnprivilegedUser);
    ::_exit(WriteLocked(path));
  }
  int status = 0;
  // A child ended by a signal has no exit status, so it counts as another error.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return kOtherError;
  // The enum's values travel as the exit status, which keeps only eight bits; new values must stay
  // below 256.
  return static_cast<LockedOutcome>(WEXITSTATUS(status));
}

TEST_F(SampleFileWriterTest, UnwritableTargetIsAccessDenied) {
  const auto path = Path("locked.rlt");
  std::ofstream(path) << "x";
  // Replaces the whole mode, so the owner may only read and others may do nothing. Replacing a
  // file by renaming needs rights on the folder, not on the file, so the denial expected here has
  // to come from the target's own permissions.
  fs::permissions(path, fs::perms::owner_read);
  // Only the target is locked: the folder lets anyone create the temporary beside it.
  fs::permissions(folder_.Path(), fs::perms::all);
  // The outcome is judged here, in the parent, because a failure recorded in the child would be
  // lost with it.
  switch (WriteLockedWithoutPrivileges(path)) {
    case kDenied: break;
    case kWritten: ADD_FAILURE() << "written"; break;
    case kOtherError: ADD_FAILURE() << "failed with another error than \"File access denied\""; break;
    case kNoUnprivilegedUser:
      ADD_FAILURE() << "cannot arrange an unwritable target: running as root and cannot switch to uid 65534";
      break;
  }
  EXPECT_EQ(fs::file_size(path), 1u);
}

TEST_F(SampleFileWriterTest, MissingDirectoryIsFileNotFound) {
  EXPECT_THROW(WriteSampleFile(Page::XY, Path("no-such-dir/FN1001.rlt"), DefaultParameters()), FileNotFound);
}

TEST_F(SampleFileWriterTest, EightMillionSamplesAreStillWritten) {
  WorkingParameters p = DefaultParameters();
  // The step is 0.000025, so 200 / 0.000025 + 1 = 8000001 samples, about half the limit of
  // 16777216. The tolerance of 8 records leaves room for the rounding that adds up over eight
  // million steps.
  p.SampleX = Range(-100, 100, 0.0001L);
  const auto path = Path("big.rlt");
  WriteSampleFile(Page::XY, path, p);
  const auto records = fs::file_size(path) / 6;
  EXPECT_NEAR(static_cast<double>(records), 4 + 8000001, 8);
  RecordReader r(path);
  // Seek counts in records, not bytes. The start-up curve is 1 everywhere, so the last record
  // shows that the end of the file was really written.
  r.Seek(records - 1);
  EXPECT_EQ(r.Read().Value(), 1.0);
}

}  // namespace
}  // namespace veltrana
