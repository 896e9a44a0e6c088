// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli under what it must refuse or must not be fooled by: numbers that are not decimals,
// repeated options, names that start with a dash or are not UTF-8, FIFOs, devices and full disks.
// Each case gives the exit code and the whole of stderr.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "tests/support/FileTestSupport.h"
#include "tests/support/ProcessorTime.h"
#include "tests/support/RunCli.h"

namespace veltrana {
namespace {

namespace fs = std::filesystem;

using Outcome = test::CliRun;

Outcome RunIn(const test::TempFolder& folder, const std::string& line) { return test::RunShell(folder, line); }

struct FaultCase {
  const char* name;
  const char* setup;  // shell commands run first in the folder ("" for none)
  const char* line;
  int exitCode;
  const char* err;  // the first line of stderr
};

std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.name; }

const FaultCase kFaultCases[] = {
    // Numbers: decimals only, each refusal naming the option and the text.
    {"Hexadecimal", "", "CLI eval --curve 1 --x 0x1p3", 2, "veltrana-cli: --x: '0x1p3' is not a number"},
    {"NotANumber", "", "CLI eval --curve 1 --x nan", 2, "veltrana-cli: --x: 'nan' is not a number"},
    {"Infinity", "", "CLI eval --curve 1 --x -inf", 2, "veltrana-cli: --x: '-inf' is not a number"},
    {"LeadingBlank", "", "CLI eval --curve 1 --x ' 1'", 2, "veltrana-cli: --x: ' 1' is not a number"},
    {"TrailingBlank", "", "CLI eval --surface 0 --x 1 --y '1 '", 2, "veltrana-cli: --y: '1 ' is not a number"},
    {"Empty", "", "CLI eval --curve 1 --x ''", 2, "veltrana-cli: --x: '' is not a number"},
    {"ExponentWithoutDigits", "", "CLI eval --curve 1 --x 1e", 2, "veltrana-cli: --x: '1e' is not a number"},
    {"PointAlone", "", "CLI eval --curve 1 --x .", 2, "veltrana-cli: --x: '.' is not a number"},
    {"BlankInARange", "", "CLI sample --curve 0 --sample-x ' -1,1,0.5' -o s.rlt", 2,
     "veltrana-cli: --sample-x: ' -1' is not a number"},
    {"HexCoefficient", "", "CLI sample --curve 0 --coef 1,0x10 -o s.rlt", 2,
     "veltrana-cli: --coef: '0x10' is not a number"},
    {"IndexWithBlank", "", "CLI eval --curve ' 3' --x 1", 2,
     "veltrana-cli: --curve: expected a whole number from 0 to 16, not ' 3'"},
    {"IndexWithSign", "", "CLI sample --surface +3 -o s.rlt", 2,
     "veltrana-cli: --surface: expected a whole number from 0 to 7, not '+3'"},
    {"TooLargeForReal6", "", "CLI eval --curve 1 --x 1e5000", 2, "veltrana-cli: --x: '1e5000': Floating point overflow"},
    // A value of 100,000 digits is quoted by its first 80 and "…".
    {"HundredThousandDigits", "", "CLI eval --curve 1 --x \"$(head -c 100000 /dev/zero | tr '\\0' 1)\"", 2,
     "veltrana-cli: --x: '1111111111111111111111111111111111111111"
     "1111111111111111111111111111111111111111\xe2\x80\xa6': Floating point overflow"},
    // Options once each; "--" ends them.
    {"RepeatedOption", "", "CLI eval --curve 1 --x 1 --x 2", 2, "veltrana-cli: option --x is given more than once"},
    {"NameWithADash", "CLI sample --curve 0 -o -f.rlt", "CLI dump --page XY -f.rlt", 2,
     "veltrana-cli: unknown option -f.rlt"},
    // What a message quotes from the command line stays one line, with nothing a terminal acts on.
    {"FormulaWithALineFeed", "", "CLI eval --curve-formula \"$(printf 'X\\n+1')\" --x 1", 2,
     "veltrana-cli: --curve-formula: Column 2 of the formula: expected an operator or the end of the formula, found "
     "\"\\n\""},
    {"ValueWithAnEscape", "", "CLI eval --curve 1 --x \"$(printf '1\\033[2J')\"", 2,
     "veltrana-cli: --x: '1\\x1b[2J' is not a number"},
    {"ValueNotUtf8", "", "CLI sample --curve 0 --coef \"$(printf '\\377')\" -o s.rlt", 2,
     "veltrana-cli: --coef: '\\xff' is not a number"},
    {"FileNameWithControls", "", "CLI dump \"$(printf 'a\\rb\\033.rlt')\" --page XY", 1,
     "veltrana-cli: a\\rb\\x1b.rlt: File not found"},
    {"OutputNameNotUtf8", "", "CLI sample --curve 0 -o \"$(printf 'no\\377/s.rlt')\"", 1,
     "veltrana-cli: no\\xff/s.rlt: the folder no\\xff does not exist: File not found"},
    {"UnknownOptionWithAnEscape", "", "CLI eval \"$(printf -- '--\\033x')\" 1", 2,
     "veltrana-cli: unknown option --\\x1bx"},
    {"SubcommandWithALineFeed", "", "CLI \"$(printf 'a\\nb')\"", 2, "veltrana-cli: unknown subcommand 'a\\nb'"},
    // Files that are not regular files are refused at once, as every reader refuses them.
    {"DumpFifo", "mkfifo f.rlt", "CLI dump f.rlt --page XY", 1, "veltrana-cli: f.rlt: File access denied"},
    {"DumpFolder", "mkdir f.rlt", "CLI dump f.rlt --page XYZ", 1, "veltrana-cli: f.rlt: File access denied"},
    {"DumpEndlessDevice", "ln -s /dev/zero z.rlt", "CLI dump z.rlt --page XY", 1, "veltrana-cli: z.rlt: File access denied"},
    {"SampleIntoAFolder", "mkdir s.rlt", "CLI sample --curve 0 -o s.rlt", 1,
     "veltrana-cli: s.rlt: the target is a folder: File access denied"},
    {"SampleIntoAFifoNobodyReads", "mkfifo s.rlt", "CLI sample --curve 0 -o s.rlt", 1, "veltrana-cli: s.rlt: File access denied"},
    // A full disk is "Disk full" for every writer. The shell's limit counts 512-byte blocks and
    // holds for stderr too, so one block is left for the message: the 516 bytes of the curve
    // file fail at their last four.
    {"SampleOntoAFullDisk", "", "trap '' XFSZ; ulimit -f 1; CLI sample --curve 0 -o s.rlt", 1, "veltrana-cli: s.rlt: Disk full"},
    {"DumpOntoAFullDevice", "CLI sample --surface 0 -o f.rlt", "CLI dump f.rlt --page XYZ >/dev/full", 1, "veltrana-cli: standard output: Disk full"},
    {"SampleOntoAFillingDisk", "", "trap '' XFSZ; ulimit -f 1; CLI sample --surface 0 -o s.rlt", 1, "veltrana-cli: s.rlt: Disk full"},
    // An output that is the input, by any name, is refused before anything is written: each line
    // ends in its own status only while the input is still as it was ("kept").
    {"DumpOntoItsInput", "CLI sample --curve 0 -o s.rlt && cp s.rlt kept",
     "CLI dump s.rlt --page XY -o s.rlt; r=$?; cmp -s s.rlt kept && exit $r", 2,
     "veltrana-cli: -o: 's.rlt' is the input 's.rlt' itself; name another output"},
    {"DumpThroughALink", "CLI sample --curve 0 -o s.rlt && cp s.rlt kept && ln -s s.rlt l.rlt",
     "CLI dump l.rlt --page XY -o s.rlt; r=$?; cmp -s s.rlt kept && exit $r", 2,
     "veltrana-cli: -o: 's.rlt' is the input 'l.rlt' itself; name another output"},
    {"DumpOntoAHardLink", "CLI sample --curve 0 -o s.rlt && cp s.rlt kept && ln s.rlt h.rlt",
     "CLI dump s.rlt --page XY -o h.rlt; r=$?; cmp -s s.rlt kept && exit $r", 2,
     "veltrana-cli: -o: 'h.rlt' is the input 's.rlt' itself; name another output"},
    {"DumpStandardInputOntoItsFile", "CLI sample --curve 0 -o s.rlt && cp s.rlt kept",
     "CLI dump - --page XY -o s.rlt <s.rlt; r=$?; cmp -s s.rlt kept && exit $r", 2,
     "veltrana-cli: -o: 's.rlt' is the input standard input itself; name another output"},
    {"DumpAppendedToItsInput", "CLI sample --curve 0 -o s.rlt && cp s.rlt kept",
     "CLI dump s.rlt --page XY >>s.rlt; r=$?; cmp -s s.rlt kept && exit $r", 2,
     "veltrana-cli: -o: standard output is the input 's.rlt' itself; name another output"},
    // Standard input and output of two files are two files.
    {"DumpBetweenTwoFiles", "CLI sample --curve 0 -o s.rlt", "CLI dump - --page XY <s.rlt >>o.csv", 0, ""},
};

class CommandLineFaultsTest : public ::testing::TestWithParam<FaultCase> {
 protected:
  test::TempFolder folder_;
};

TEST_P(CommandLineFaultsTest, EndsAtOnceWithItsMessage) {
  const FaultCase& c = GetParam();
  if (*c.setup) {
    ASSERT_EQ(RunIn(folder_, c.setup).exitCode, 0);
  }
  // At once: little processor time, and no wait (a blocked read would reach the shell's guard of
  // 10 seconds and exit 124).
  const test::ProcessorClock work;
  const Outcome r = RunIn(folder_, c.line);
  EXPECT_LT(work.ElapsedMs(), 5000);
  EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.err);
  // Nothing is written by a command that fails before it samples.
  if (!*c.setup) {
    EXPECT_FALSE(fs::exists(folder_ / "s.rlt"));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineFaultsTest, ::testing::ValuesIn(kFaultCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

#ifdef VELTRANA_TEST_RENDER
// A shell line that writes d.vltd: a document of `page` sampled over X from `xMin` to `xMax`, with
// the typed formula `formula` as its one curve and as its surface.
std::string DocumentSetup(const std::string& page, const std::string& xMin, const std::string& xMax,
                          const std::string& formula) {
  const std::string c = "\"coefficients\": [1, 1, 0, 0, 0, 0, 0, 0, 0, 0]";
  const std::string axis = "{\"min\": -3, \"max\": 3, \"del\": 1}";
  return "printf '%s' '{\"format\": \"Veltrana diagram\", \"version\": 1, \"page\": \"" + page +
         "\", \"curve\": {\"index\": 17, \"formula\": \"" + formula + "\", " + c +
         "}, \"surface\": {\"index\": 8, \"formula\": \"" + formula + "\", " + c +
         "}, \"diagram\": [{\"source\": \"formula\", \"index\": 17, \"formula\": \"" + formula + "\", " + c +
         ", \"order\": 0, \"step\": 0.01, \"name\": \"\"}], \"sampleX\": {\"min\": " + xMin +
         ", \"max\": " + xMax + ", \"del\": 0.2}, \"sampleY\": {\"min\": -2, \"max\": 2, \"del\": 0.2}, "
         "\"axisX\": " + axis + ", \"axisY\": " + axis + ", \"axisZ\": " + axis +
         ", \"linkPoints\": true, \"allSections\": false, \"viewMode\": 1, \"sectionX\": 0, \"sectionY\": 0, "
         "\"sectionZ\": 0, \"view\": null}' >d.vltd";
}
const std::string kTurnedRoundSurface = DocumentSetup("XYZ", "2", "-1", "A*X");
const std::string kSteepCurve = DocumentSetup("XY", "-2", "2", "exp(100*X)");
const std::string kSteepSurface = DocumentSetup("XYZ", "-2", "2", "exp(100*X)");

// render, built where the toolkit is.
const FaultCase kRenderCases[] = {
    // A document's faults name its field or its curve, never the private sample file.
    {"DocumentSurfaceRangeTurnedRound", kTurnedRoundSurface.c_str(), "CLI render --document d.vltd -o d.png", 1,
     "veltrana-cli: d.vltd: Document field \"sampleX\": The X range 2 to -1 by 0.2 ends below its start: NX is -14; a "
     "file holds 1 to 65535"},
    {"DocumentCurveThatOverflows", kSteepCurve.c_str(), "CLI render --document d.vltd -o d.png", 1,
     "veltrana-cli: d.vltd: diagram[0]: Floating point overflow"},
    {"DocumentSurfaceThatOverflows", kSteepSurface.c_str(), "CLI render --document d.vltd -o d.png", 1,
     "veltrana-cli: d.vltd: surface: Floating point overflow"},
    {"HexAxis", "", "CLI render f.rlt --page XY --axis-x 0,0x8,1 -o f.bmp", 2,
     "veltrana-cli: --axis-x: '0x8' is not a number"},
    {"RepeatedFlag", "", "CLI render f.rlt --page XY --no-linking --no-linking -o f.bmp", 2,
     "veltrana-cli: option --no-linking is given more than once"},
    {"RenderFifo", "mkfifo f.rlt", "CLI render f.rlt --page XY -o f.bmp", 1, "veltrana-cli: f.rlt: File access denied"},
    {"RenderIntoAFolder", "CLI sample --curve 0 -o f.rlt && mkdir f.bmp", "CLI render f.rlt --page XY -o f.bmp", 1,
     "veltrana-cli: f.bmp: the target is a folder: File access denied"},
    {"AxisValueWithAnEscape", "CLI sample --curve 0 -o f.rlt",
     "CLI render f.rlt --page XY --axis-x \"$(printf '0,1\\033,1')\" -o f.bmp", 2,
     "veltrana-cli: --axis-x: '1\\x1b' is not a number"},
    {"RenderOntoAFullDisk", "CLI sample --curve 0 -o f.rlt",
     "trap '' XFSZ; ulimit -f 1; CLI render f.rlt --page XY -o f.bmp", 1, "veltrana-cli: f.bmp: Disk full"},
    {"LongViewRange", "CLI sample --curve 0 -o f.rlt",
     "CLI render f.rlt --page XY --view-x \"1,2,$(head -c 200 /dev/zero | tr '\\0' 2)\" -o f.bmp", 2,
     "veltrana-cli: --view-x: expected MIN,MAX, not '1,2,22222222222222222222222222222222222222"
     "22222222222222222222222222222222222222\xe2\x80\xa6'"},
    {"RenderOntoItsInput", "CLI sample --curve 0 -o f.png && cp f.png kept",
     "CLI render f.png --page XY -o f.png; r=$?; cmp -s f.png kept && exit $r", 2,
     "veltrana-cli: -o: 'f.png' is the input 'f.png' itself; name another output"},
    {"RenderDocumentOntoItself", "printf '{}' >d.svg && ln -s d.svg l.svg && cp d.svg kept",
     "CLI render --document l.svg -o d.svg; r=$?; cmp -s d.svg kept && exit $r", 2,
     "veltrana-cli: -o: 'd.svg' is the input 'l.svg' itself; name another output"},
    {"PictureOntoItsInput",
     "CLI sample --curve 0 -o f.rlt && CLI render f.rlt --page XY -o p.bmp && cp p.bmp kept",
     "CLI picture p.bmp -o p.bmp; r=$?; cmp -s p.bmp kept && exit $r", 2,
     "veltrana-cli: -o: 'p.bmp' is the input 'p.bmp' itself; name another output"},
};

// render -o keeps the bytes of a name that is not UTF-8, as sample does.
TEST(CommandLineNamesTest, RenderNamesReachTheSystemUnchanged) {
  test::TempFolder folder;
  ASSERT_EQ(RunIn(folder, "CLI sample --curve 0 -o f.rlt").exitCode, 0);
  const Outcome r = RunIn(folder, "CLI render f.rlt --page XY -o \"$(printf '\\351t\\351')-- .bmp\"");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(test::ReadBytes(folder / "\xe9t\xe9-- .bmp").substr(0, 2), "BM");
}

INSTANTIATE_TEST_SUITE_P(Render, CommandLineFaultsTest, ::testing::ValuesIn(kRenderCases),
                         [](const auto& instance) { return std::string(instance.param.name); });
#endif

// Every decimal form is read as the number it writes; a point, a sign or an exponent change
// nothing but the spelling.
TEST(CommandLineNumbersTest, EveryDecimalFormIsRead) {
  test::TempFolder folder;
  for (const char* x : {"-0.5", "-.5", "-5e-1", "-5E-1", "-0.05e+1", "-5.e-1"})
    EXPECT_EQ(RunIn(folder, std::string("CLI eval --curve 1 --coef 1,1,1 --x ") + x).out, "-0.5\n") << x;
  EXPECT_EQ(RunIn(folder, "CLI eval --curve 1 --coef 1,1,1 --x +3.").out, "3\n");
}

// After "--" a name that starts with a dash is a file; a name that is not UTF-8 keeps its bytes.
TEST(CommandLineNamesTest, NamesReachTheSystemUnchanged) {
  test::TempFolder folder;
  ASSERT_EQ(RunIn(folder, "CLI sample --curve 0 -o -f.rlt").exitCode, 0);
  const Outcome dump = RunIn(folder, "CLI dump --page XY -- -f.rlt");
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_EQ(dump.out.substr(0, 4), "x,y\n");
  const std::string name = "\xff\xfe-latin.rlt";
  ASSERT_EQ(RunIn(folder, "CLI sample --curve 0 -o \"$(printf '\\377\\376')-latin.rlt\"").exitCode, 0);
  EXPECT_EQ(test::ReadBytes(folder / name).size(), 516u);
}

}  // namespace
}  // namespace veltrana
