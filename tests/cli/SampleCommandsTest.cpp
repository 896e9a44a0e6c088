// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli sample, eval and dump, and the exit codes of the entry point.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Parameters.h"
#include "engine/SampleRequests.h"
#include "tests/support/RunCli.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

namespace fs = std::filesystem;

using test::CliRun;

// Fixture for tests that run veltrana-cli with the test folder as its working directory, so
// relative names such as s.rlt on a command line and Path("s.rlt") in the test mean the same file.
// Expected bytes come either from literals or from Reference, which has the engine write the same
// request inside the test process.
class CliTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.File(name); }
  static std::string Read(const std::string& path) { return test::ReadBytes(path); }
  // Runs the program with the given arguments (already quoted for the shell) in the test folder.
  CliRun Cli(const std::string& arguments) const { return test::RunCli(arguments, dir_.Path().string()); }
  // Writes the request with the engine and returns the file's bytes for comparison with what the
  // program wrote. Each call overwrites reference.rlt and leaves it in the folder, so a test that
  // counts the folder's entries must not call this.
  std::string Reference(Page page, const WorkingParameters& p) const {
    const auto path = Path("reference.rlt");
    WriteSampleFile(page, path, p);
    return Read(path);
  }
  // googletest builds a new fixture object for each test, so files made by one test are not seen
  // through another test's dir_.
  test::TempFolder dir_;
};

TEST_F(CliTest, SampleWritesTheStartUpFilesByteForByte) {
  ASSERT_EQ(Cli("sample --curve 0 -o FN1001.rlt").exitCode, 0);
  const std::string one = Read(Path("FN1001.rlt"));
  // 516 bytes are 86 six-byte values: four header values (Min, Max, step and R) and 82 samples.
  EXPECT_EQ(one.size(), 516u);
  EXPECT_EQ(one, Reference(Page::XY, DefaultParameters()));
  // Bytes 12 to 17 are the third header value, the X step. They are spelled out because Reference
  // uses the engine's own encoding: a change to that encoding would alter both sides of the
  // comparison above and go unnoticed there.
  EXPECT_EQ(one.substr(12, 6), std::string("\x7C\xCD\xCC\xCC\xCC\x4C"));
  ASSERT_EQ(Cli("sample --surface 0 -o FN2001.rlt").exitCode, 0);
  const std::string two = Read(Path("FN2001.rlt"));
  // 2682 bytes are 447 six-byte values: six header values, then 21 * 21 = 441 samples.
  EXPECT_EQ(two.size(), 2682u);
  EXPECT_EQ(two, Reference(Page::XYZ, DefaultParameters()));
}

TEST_F(CliTest, SampleTakesCoefficientsAndRanges) {
  const CliRun r = Cli("sample --curve 6 --coef 2,3 --sample-x -1,1,0.5 -o s.rlt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  WorkingParameters p = DefaultParameters();
  p.CurveIndex = 6;
  p.CurveCoefficients = {Real6(2.0L), Real6(3.0L)};
  p.SampleX = {Real6(-1.0L), Real6(1.0L), Real6(0.5L)};
  EXPECT_EQ(Read(Path("s.rlt")), Reference(Page::XY, p));

  ASSERT_EQ(Cli("sample --surface 5 --sample-x 0,1,0.5 --sample-y -1,1,1 -o t.rlt").exitCode, 0);
  // Back to the defaults, so that the curve settings and X range of the first half do not carry
  // over into the surface's reference.
  p = DefaultParameters();
  p.SurfaceIndex = 5;
  p.SampleX = {Real6(0.0L), Real6(1.0L), Real6(0.5L)};
  p.SampleY = {Real6(-1.0L), Real6(1.0L), Real6(1.0L)};
  EXPECT_EQ(Read(Path("t.rlt")), Reference(Page::XYZ, p));
}

struct EvalCase {
  const char* arguments;
  const char* out;
};

// For curve 0 the first coefficient is the degree and the others follow from the constant term up:
// 2,1,2,3 at x = 2 is 1 + 2*2 + 3*4 = 17. The long decimals are matched as text, so both the
// arithmetic's rounding and the number format are fixed here.
TEST_F(CliTest, EvalPrintsTheValueAlone) {
  const EvalCase cases[] = {
      {"eval --curve 0 --x 3", "1\n"},
      {"eval --curve 0 --coef 2,1,2,3 --x 2", "17\n"},
      {"eval --curve 1 --coef 1,1,3 --x -8", "-2\n"},
      {"eval --curve 15 --coef 0,1 --x 4.5", "0\n"},
      {"eval --curve 2 --coef 1,1 --x -10", "4.5399929762490743e-05\n"},
      {"eval --surface 0 --x 2 --y 3", "6\n"},
      {"eval --surface 5 --coef 0.001,1 --x 2 --y 3", "4000009.0000038147\n"},
  };
  for (const auto& k : cases) {
    const CliRun r = Cli(k.arguments);
    EXPECT_EQ(r.exitCode, 0) << k.arguments << ": " << r.err;
    EXPECT_EQ(r.out, k.out) << k.arguments;
    EXPECT_EQ(r.err, "") << k.arguments;
  }
}

struct FailureCase {
  const char* arguments;
  int exitCode;
  const char* err;  // for exit 1 the whole of stderr; for a usage error only a part of it
};

TEST_F(CliTest, FailuresAndUsageErrors) {
  // Exit 1 is a well-formed request that fails while it is carried out, exit 2 a command line that
  // is refused. The same overflow can be either: curve 2 at x = 89 would be e^89, about 4.5e38 and
  // above the six-byte real's limit of about 1.7e38, so evaluation fails; 1e39 cannot even be read
  // as the value of --x.
  const FailureCase cases[] = {
      {"eval --curve 2 --coef 1,1 --x 89", 1, "veltrana-cli: Floating point overflow\n"},
      {"eval --curve 16 --coef 1,-1,0 --x 3", 1, "veltrana-cli: Floating point division by zero\n"},
      {"eval --curve 0 --x 1e39", 2, "veltrana-cli: --x: '1e39': Floating point overflow\n"},
      {"sample --curve 2 --sample-x 0,100,4 -o e.rlt", 1, "veltrana-cli: Floating point overflow\n"},
      {"dump missing.rlt --page XY", 1, "veltrana-cli: missing.rlt: File not found\n"},
      {"", 2, "no subcommand"},
      {"frobnicate", 2, "unknown subcommand"},
      {"sample --curve 0", 2, "-o"},
      {"sample --curve 17 -o x.rlt", 2, "--curve"},
      {"sample --surface 8 -o x.rlt", 2, "--surface"},
      {"sample --curve 0 --surface 0 -o x.rlt", 2, "give one of --curve N, --curve-formula TEXT, --surface N and --surface-formula TEXT"},
      {"sample -o x.rlt", 2, "give one of --curve N, --curve-formula TEXT, --surface N and --surface-formula TEXT"},
      {"sample --curve 0 --coef 1,2,3,4,5,6,7,8,9,10,11 -o x.rlt", 2, "--coef"},
      {"sample --curve 0 --sample-x 1,2 -o x.rlt", 2, "--sample-x"},
      {"sample --curve 0 --bogus 1 -o x.rlt", 2, "--bogus"},
      {"eval --curve 0", 2, "--x"},
      {"eval --curve 0 --x abc", 2, "abc"},
      {"eval --surface 0 --x 1", 2, "--y"},
      {"eval --curve 0 --x 1 --y 1", 2, "--y"},
      {"dump --page XY", 2, "FILE"},
      {"dump f.rlt --page XZ", 2, "--page"},
  };
  for (const auto& k : cases) {
    const CliRun r = Cli(k.arguments);
    EXPECT_EQ(r.exitCode, k.exitCode) << k.arguments << ": " << r.err;
    if (k.exitCode == 1)
      EXPECT_EQ(r.err, k.err) << k.arguments;
    else
      EXPECT_NE(r.err.find(k.err), std::string::npos) << k.arguments << ": " << r.err;
  }
  // The overflow in the e.rlt case comes late: e^88, about 1.65e38, still fits, and the next
  // sample at x = 92 does not. The samples before it must not be left behind as a partial file.
  EXPECT_FALSE(fs::exists(Path("e.rlt")));
}

// The range -100 to 100 by 0.0001 needs 200 / 0.0001 + 1 = 2000001 Y positions, against a limit of
// 65535.
TEST_F(CliTest, RefusedRequestNamesCountAndLimit) {
  const CliRun r = Cli("sample --surface 0 --sample-y -100,100,0.0001 -o big.rlt");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("2000001"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("65535"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(Path("big.rlt")));
}

// A step that never carries x from Min past Max is refused before the file exists; the old file
// stays, and no temporary is left beside it.
TEST_F(CliTest, StepsThatNeverEndAreRefusedBeforeWriting) {
  // A check of the sample count alone would not catch the steps of -8: (1 - 0) / -8 is -0.125,
  // which rounds to 0, and adding 1 gives a count of 1, within the permitted 1 to 65535.
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--curve 0 --sample-x 0,1,-8", "veltrana-cli: The X step -8 never reaches the end of the range 0 to 1\n"},
      {"--curve 0 --sample-x 1e-30,0,-4", "veltrana-cli: The X step -4 never reaches the end of the range 1e-30 to 0\n"},
      {"--curve 0 --sample-x 0,0,-1", "veltrana-cli: The X step -1 never reaches the end of the range 0 to 0\n"},
      {"--surface 0 --sample-x 0,1,-8", "veltrana-cli: The X step -8 never reaches the end of the range 0 to 1\n"},
      {"--surface 0 --sample-x 1e-30,0,-4", "veltrana-cli: The X step -4 never reaches the end of the range 1e-30 to 0\n"},
      {"--surface 0 --sample-x 0,0,-1", "veltrana-cli: The X step -1 never reaches the end of the range 0 to 0\n"},
      {"--surface 0 --sample-y 0,1,-8", "veltrana-cli: The Y step -8 never reaches the end of the range 0 to 1\n"},
      {"--surface 0 --sample-y 0,0,-1", "veltrana-cli: The Y step -1 never reaches the end of the range 0 to 0\n"},
      {"--curve 0 --sample-x 0,1,0", "veltrana-cli: The X step is zero: X never moves on from 0 in the range 0 to 1\n"},
      {"--curve 0 --sample-x 1,1,0", "veltrana-cli: The X step is zero: X never moves on from 1 in the range 1 to 1\n"},
      {"--surface 0 --sample-x 1,1,0", "veltrana-cli: The X step is zero: X never moves on from 1 in the range 1 to 1\n"},
  };
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // program first runs. Every case then names this same file as its output.
  std::ofstream(Path("old.rlt")) << "old";
  for (const auto& k : cases) {
    const CliRun r = Cli(std::string("sample ") + k.arguments + " -o old.rlt");
    EXPECT_EQ(r.exitCode, 1) << k.arguments;
    EXPECT_EQ(r.err, k.message) << k.arguments;
  }
  EXPECT_EQ(Read(Path("old.rlt")), "old");
  // One entry means old.rlt alone; a leftover temporary under whatever name would raise the count.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.Path()), {}), 1);
}

// A surface's range whose maximum lies below its minimum is refused by sample, in the words dump
// uses for such a header, and the old file stays; a curve's such range gives the one sample that
// dump lists.
TEST_F(CliTest, AReversedRangeIsRefusedWhereTheReadersRefuseIt) {
  std::ofstream(Path("old.rlt")) << "old";
  // The counts in the messages are (Max - Min) / step + 1: for Y, -4 / 0.1 + 1 = -39, and for X,
  // -4 / 0.2 + 1 = -19. With a step of zero that division itself fails, hence the different
  // message of the last case.
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--sample-y 2,-2,0.1", "veltrana-cli: The Y range 2 to -2 by 0.1 ends below its start: NY is -39; a file holds 1 to "
                              "65535\n"},
      {"--sample-x 2,-2,0.2", "veltrana-cli: The X range 2 to -2 by 0.2 ends below its start: NX is -19; a file holds 1 to "
                              "65535\n"},
      {"--sample-x 2,1,0", "veltrana-cli: Floating point division by zero\n"},
  };
  for (const auto& k : cases) {
    const CliRun r = Cli(std::string("sample --surface 0 ") + k.arguments + " -o old.rlt");
    EXPECT_EQ(r.exitCode, 1) << k.arguments;
    EXPECT_EQ(r.err, k.message) << k.arguments;
  }
  EXPECT_EQ(Read(Path("old.rlt")), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.Path()), {}), 1);

  // The one sample is taken at Min, x = 2, although that already lies beyond Max = -2.
  ASSERT_EQ(Cli("sample --curve 0 --coef 1,0,1 --sample-x 2,-2,0.2 -o c.rlt").exitCode, 0);  // y = x
  const CliRun r = Cli("dump c.rlt --page XY");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "x,y\n2,2\n");
}

TEST_F(CliTest, DumpListsWhatTheReadersUse) {
  ASSERT_EQ(Cli("sample --curve 0 --coef 1,0,1 -o x.rlt").exitCode, 0);  // y = x
  CliRun r = Cli("dump x.rlt --page XY");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // 81 positions up to 2 (the 82nd sample, at 2.05, lies beyond Xmax).
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 82);
  // The odd digits are part of the contract: x is formed by adding the step again and again in
  // six-byte reals, so rounding errors build up to 1.9999999999763531 after 80 steps. Computing
  // Min + 80 * step in one go would round to 2 and fail the check on the last row.
  EXPECT_TRUE(r.out.starts_with("x,y\n-2,-2\n-1.9500000000007276,-1.9500000000007276\n")) << r.out;
  EXPECT_TRUE(r.out.ends_with("\n1.9999999999763531,1.9999999999763531\n")) << r.out;

  ASSERT_EQ(Cli("sample --surface 0 -o s.rlt").exitCode, 0);
  r = Cli("dump s.rlt --page XYZ");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + 21 * 21);
  EXPECT_EQ(r.out.substr(0, 15), "x,y,z\n-2,-2,-3\n");

  // A file that ends early lists the samples it has; a short header is an error.
  const std::string full = Read(Path("s.rlt"));
  // Nine values, the six of the header and three samples, so the dump has its heading and three
  // rows: four lines.
  std::ofstream(Path("cut.rlt"), std::ios::binary) << full.substr(0, 6 * (6 + 3));
  r = Cli("dump cut.rlt --page XYZ");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4);
  // Five values, one fewer than a surface's header needs.
  std::ofstream(Path("short.rlt"), std::ios::binary) << full.substr(0, 6 * 5);
  r = Cli("dump short.rlt --page XYZ");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "veltrana-cli: short.rlt: Read beyond end of file\n");
}

TEST_F(CliTest, DumpHeaderNamesEveryCurve) {
  // Two curves interleaved: R = 1, then (y0, y1) per position.
  std::string file;
  // The header is Min 0, Max 1, step 1 and R = 1, which means two curves. The samples pair up as
  // (10, 20) at x = 0 and (11, 21) at x = 1; the final 12 has no partner, lies past Max and must
  // not appear in the dump.
  for (Extended v : {0.0L, 1.0L, 1.0L, 1.0L, 10.0L, 20.0L, 11.0L, 21.0L, 12.0L}) {
    std::uint8_t b[6];
    Real6(v).ToBytes(b);
    // The explicit length matters: the encoded bytes may include zeros, at which a plain C string
    // would end.
    file.append(reinterpret_cast<const char*>(b), 6);
  }
  std::ofstream(Path("two.rlt"), std::ios::binary) << file;
  const CliRun r = Cli("dump two.rlt --page XY");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "x,y0,y1\n0,10,20\n1,11,21\n");
}

// from_chars ignores the locale and stops at the first character that is not part of the number.
// If nothing can be read, v stays 0.
double ReadBack(const std::string& text) {
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// Each value is written with the shortest digits that read back as the same double: reading every
// number back gives the sample, and no fewer significant digits would.
TEST_F(CliTest, DumpWritesTheShortestDigitsThatReadBack) {
  const std::vector<Extended> samples{0.05L, 1e-5L, 0.2L, -1.95L, 1.0L / 3, 123.456L, 1e10L / 3, 1.7e38L,
                                      3e-39L, 0.25L, -7, 2.5e-5L};
  std::string file;
  std::vector<Real6> expected;
  // Header of one curve from 0 to 100 by 1. Max lies far beyond the twelve samples, so the range
  // cuts none of them off and the dump ends with the file.
  for (Extended v : std::vector<Extended>{0, 100, 1, 0}) {
    std::uint8_t b[6];
    Real6(v).ToBytes(b);
    file.append(reinterpret_cast<const char*>(b), 6);
  }
  for (Extended v : samples) {
    std::uint8_t b[6];
    Real6(v).ToBytes(b);
    // The expectation is the sample after rounding to six bytes, not the literal. That is why 0.05
    // is listed as 0.05000000000001137.
    expected.push_back(Real6(v));
    file.append(reinterpret_cast<const char*>(b), 6);
  }
  std::ofstream(Path("digits.rlt"), std::ios::binary) << file;
  const CliRun r = Cli("dump digits.rlt --page XY");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(r.out.starts_with("x,y\n0,0.05000000000001137\n1,9.999999999996123e-06\n")) << r.out;
  std::istringstream lines(r.out);
  std::string line;
  std::getline(lines, line);
  std::size_t k = 0;
  for (; std::getline(lines, line); ++k) {
    // Stops before expected is indexed past its end if the dump has too many rows; the check of k
    // after the loop catches too few.
    ASSERT_LT(k, expected.size());
    const std::string text = line.substr(line.find(',') + 1);
    const double value = expected[k].Value();
    EXPECT_EQ(ReadBack(text), value) << text;
    // The significant digits written, against the fewest that read back (C locale, as written).
    std::string digits;
    for (const char c : text.substr(0, text.find('e')))
      if (c >= '0' && c <= '9') digits += c;
    // Zeros at either end only place the decimal point and are not counted: 0.25 gives 025, then
    // 25, two digits.
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    int fewest = 1;
    // Tries 1 to 16 significant digits and takes the first count that reads back exactly. For 0.25
    // one digit gives 0.2, which fails, and two succeed. If none does, fewest ends at 17, which is
    // enough for any double.
    for (char buffer[40]; fewest < 17; ++fewest) {
      // to_chars writes no terminating zero, so the string below is built from the start of the
      // buffer and this end pointer.
      const char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, fewest).ptr;
      if (ReadBack(std::string(static_cast<const char*>(buffer), end)) == value) break;
    }
    EXPECT_EQ(static_cast<int>(digits.size()), fewest) << text;
  }
  EXPECT_EQ(k, expected.size());
}

}  // namespace
}  // namespace veltrana
