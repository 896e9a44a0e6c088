// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli stopped in the middle of a save by a signal or by the file-size limit: the old file
// stays, no temporary is left, and the program ends as the signal asks or with "Disk full".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/ChildProgram.h"
#include "tests/support/RunCli.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

using namespace std::chrono_literals;
using test::ChildProgram;
using test::ChildStart;
using test::TempFolder;

constexpr const char* kOld = "old contents";

// 16 million samples: seconds on one core, so the signal comes while the temporary is written.
const std::vector<std::string> kLargeSample = {"sample", "--curve", "0", "--sample-x", "-1e6,1e6,0.5", "-o",
                                               "target.rlt"};

// Every signal that ends the program and that it can catch.
struct EndingSignal {
  const char* name;
  int signal;
};

std::ostream& operator<<(std::ostream& os, const EndingSignal& c) { return os << c.name; }

const EndingSignal kEndingSignals[] = {
    {"Interrupt", SIGINT},   {"Terminate", SIGTERM},          {"HangUp", SIGHUP},
    {"BrokenPipe", SIGPIPE}, {"CpuTimeLimit", SIGXCPU},       {"Quit", SIGQUIT},
    {"Alarm", SIGALRM},      {"User1", SIGUSR1},              {"User2", SIGUSR2},
    {"VirtualAlarm", SIGVTALRM}, {"ProfilingAlarm", SIGPROF},
};

class EndingSignalTest : public ::testing::TestWithParam<EndingSignal> {};

TEST_P(EndingSignalTest, LeavesTheOldFileAndNoTemporary) {
  const int signal = GetParam().signal;
  TempFolder folder, streams;
  test::WriteBytes(folder / "target.rlt", kOld);
  ChildStart start;
  start.oneCore = true;
  ChildProgram cli(VELTRANA_CLI, kLargeSample, folder.Path().string(), streams / "stderr", start);
  // The temporary beside the target.
  ASSERT_TRUE(cli.WaitFor([&] { return folder.Names().size() == 2; }, 10s));
  cli.Signal(signal);
  ASSERT_TRUE(cli.End(10s));
  EXPECT_EQ(cli.KilledBy(), signal) << "exit code " << cli.ExitCode();
  EXPECT_EQ(test::ReadBytes(folder / "target.rlt"), kOld);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"target.rlt"});
}

TEST_P(EndingSignalTest, RemovesTheTemporaryOfStandardOutput) {
  const int signal = GetParam().signal;
  TempFolder folder, temporaries, streams;
  std::vector<std::string> toStandardOutput = kLargeSample;
  toStandardOutput.back() = "-";
  ChildStart start;
  start.oneCore = true;
  start.environment = {"TMPDIR=" + temporaries.Path().string()};
  ChildProgram cli(VELTRANA_CLI, toStandardOutput, folder.Path().string(), streams / "stderr", start);
  // Its private folder, and the save's temporary in it.
  ASSERT_TRUE(cli.WaitFor(
      [&] {
        const auto names = temporaries.Names();
        return names.size() == 1 && std::filesystem::is_directory(temporaries / names[0]) &&
               !std::filesystem::is_empty(temporaries / names[0]);
      },
      10s));
  cli.Signal(signal);
  ASSERT_TRUE(cli.End(10s));
  EXPECT_EQ(cli.KilledBy(), signal) << "exit code " << cli.ExitCode();
  EXPECT_EQ(temporaries.Names(), std::vector<std::string>{});
  EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

#ifdef VELTRANA_TEST_RENDER
// A document of two curves of `formula` sampled from -100 to 100 by 0.0001: 16 million samples,
// 96 MB in the private folder of render --document.
std::string LargeDocument(const std::string& formula) {
  const std::string coefficients = "\"coefficients\": [1, 1, 0, 0, 0, 0, 0, 0, 0, 0]";
  const std::string curve = "{\"source\": \"formula\", \"index\": 17, \"formula\": \"" + formula + "\", " +
                            coefficients + ", \"order\": 0, \"step\": 0.01, \"name\": \"\"}";
  const std::string range = "{\"min\": -100, \"max\": 100, \"del\": 0.0001}";
  const std::string axis = "{\"min\": -3, \"max\": 3, \"del\": 1}";
  return "{\"format\": \"Veltrana diagram\", \"version\": 1, \"page\": \"XY\", "
         "\"curve\": {\"index\": 17, \"formula\": \"" + formula + "\", " + coefficients + "}, "
         "\"surface\": {\"index\": 0, \"formula\": \"X*Y\", " + coefficients + "}, "
         "\"diagram\": [" + curve + ", " + curve + "], \"sampleX\": " + range + ", \"sampleY\": " + range +
         ", \"axisX\": " + axis + ", \"axisY\": " + axis + ", \"axisZ\": " + axis +
         ", \"linkPoints\": true, \"allSections\": false, \"viewMode\": 1, \"sectionX\": 0, "
         "\"sectionY\": 0, \"sectionZ\": 0, \"view\": null}";
}

// The environment of a drawing command whose temporaries are watched: the toolkit's runtime folder
// goes elsewhere, since it would otherwise be made in TMPDIR.
ChildStart DrawingStart(const TempFolder& temporaries, const TempFolder& runtime) {
  std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all);
  ChildStart start;
  start.environment = {"TMPDIR=" + temporaries.Path().string(), "XDG_RUNTIME_DIR=" + runtime.Path().string()};
  return start;
}

TEST_P(EndingSignalTest, RemovesTheSamplesOfADocument) {
  const int signal = GetParam().signal;
  TempFolder folder, temporaries, runtime, streams;
  test::WriteBytes(folder / "large.vltd", LargeDocument("A*X+B"));
  ChildStart start = DrawingStart(temporaries, runtime);
  start.oneCore = true;
  ChildProgram cli(VELTRANA_CLI, {"render", "--document", "large.vltd", "-o", "large.png"}, folder.Path().string(),
                   streams / "stderr", start);
  // Its private folder, with the sample file's temporary in it.
  ASSERT_TRUE(cli.WaitFor(
      [&] {
        const auto names = temporaries.Names();
        return names.size() == 1 && std::filesystem::is_directory(temporaries / names[0]) &&
               !std::filesystem::is_empty(temporaries / names[0]);
      },
      20s));
  cli.Signal(signal);
  ASSERT_TRUE(cli.End(10s));
  EXPECT_EQ(cli.KilledBy(), signal) << "exit code " << cli.ExitCode();
  EXPECT_EQ(temporaries.Names(), std::vector<std::string>{});
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"large.vltd"});
}
#endif

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalTest, ::testing::ValuesIn(kEndingSignals),
                         [](const auto& instance) { return std::string(instance.param.name); });

// A formula that costs a few microseconds a sample: a million samples take seconds of processor
// time, far beyond the one-second limit below.
const std::vector<std::string> kCostlySample = {
    "sample", "--curve-formula",
    "sinh(sin(X)*cos(X))+tanh(sqrt(abs(X))+ln(abs(X)+1))*arctan(X)+exp(sin(X))^cos(X)+arcsin(sin(X))",
    "--sample-x", "-2.5e5,2.5e5,0.5", "-o", "target.rlt"};

// "ulimit -t 1" sets the soft and the hard limit alike, where the system kills at once; the
// program still ends by SIGXCPU first, with nothing left behind.
TEST(InterruptedSaveTest, TheProcessorTimeLimitLeavesNoTemporary) {
  for (const bool toStandardOutput : {false, true}) {
    SCOPED_TRACE(toStandardOutput ? "standard output" : "file");
    TempFolder folder, temporaries, streams;
    std::vector<std::string> arguments = kCostlySample;
    if (toStandardOutput) arguments.back() = "-";
    else test::WriteBytes(folder / "target.rlt", kOld);
    ChildStart start;
    start.cpuSeconds = 1;
    start.environment = {"TMPDIR=" + temporaries.Path().string()};
    ChildProgram cli(VELTRANA_CLI, arguments, folder.Path().string(), streams / "stderr", start);
    ASSERT_TRUE(cli.End(60s));
    EXPECT_EQ(cli.KilledBy(), SIGXCPU) << "exit code " << cli.ExitCode();
    EXPECT_EQ(temporaries.Names(), std::vector<std::string>{});
    if (toStandardOutput) {
      EXPECT_EQ(folder.Names(), std::vector<std::string>{});
    } else {
      EXPECT_EQ(test::ReadBytes(folder / "target.rlt"), kOld);
      EXPECT_EQ(folder.Names(), std::vector<std::string>{"target.rlt"});
    }
  }
}

#ifdef VELTRANA_TEST_RENDER
// The same for the samples of render --document, and for a document drawn to standard output.
TEST(InterruptedSaveTest, TheProcessorTimeLimitLeavesNoSamplesOfADocument) {
  for (const char* out : {"large.png", "-"}) {
    SCOPED_TRACE(out);
    TempFolder folder, temporaries, runtime, streams;
    test::WriteBytes(folder / "large.vltd", LargeDocument(kCostlySample[2]));
    ChildStart start = DrawingStart(temporaries, runtime);
    start.cpuSeconds = 1;
    ChildProgram cli(VELTRANA_CLI, {"render", "--document", "large.vltd", "--format", "png", "-o", out},
                     folder.Path().string(), streams / "stderr", start);
    ASSERT_TRUE(cli.End(60s));
    EXPECT_EQ(cli.KilledBy(), SIGXCPU) << "exit code " << cli.ExitCode();
    EXPECT_EQ(temporaries.Names(), std::vector<std::string>{});
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"large.vltd"});
  }
}
#endif

// Standard output whose reader goes away: the program ends quietly, killed by SIGPIPE as the shell
// expects, or with "Broken pipe" where SIGPIPE was ignored; nothing is left in the temporary
// folder or beside the input. Each row is a shell line whose first command's status goes to
// "status".
struct PipeCase {
  const char* name;
  const char* line;
  std::vector<int> statuses;  // what the program may end with
  const char* err;            // all of stderr
};

std::ostream& operator<<(std::ostream& os, const PipeCase& c) { return os << c.name; }

const PipeCase kPipeCases[] = {
    {"SampleIntoHead", "{ CLI sample --curve 0 --sample-x -1e3,1e3,0.01 -o -; echo $? >status; } | head -c 10 >/dev/null",
     {141}, ""},
    {"DumpIntoHead", "{ CLI dump in.rlt --page XY; echo $? >status; } | head -c 10 >/dev/null", {141}, ""},
    {"SampleWithThePipeSignalIgnored",
     "trap '' PIPE; { CLI sample --curve 0 --sample-x -1e3,1e3,0.01 -o -; echo $? >status; } | head -c 10 >/dev/null",
     {1}, "veltrana-cli: standard output: Broken pipe\n"},
    {"DumpWithThePipeSignalIgnored",
     "trap '' PIPE; { CLI dump in.rlt --page XY; echo $? >status; } | head -c 10 >/dev/null", {1},
     "veltrana-cli: standard output: Broken pipe\n"},
#ifdef VELTRANA_TEST_RENDER
    // The picture is small: it may still fit into the pipe before the reader is gone.
    {"RenderIntoTrue", "{ CLI render in.rlt --page XY --format svg -o -; echo $? >status; } | true", {0, 141}, ""},
    {"RenderPngIntoHead", "{ CLI render in.rlt --page XY --format png --scale 8 -o -; echo $? >status; } | head -c 1 >/dev/null",
     {141}, ""},
#endif
};

class BrokenPipeTest : public ::testing::TestWithParam<PipeCase> {};

TEST_P(BrokenPipeTest, EndsQuietlyAndLeavesNothing) {
  const PipeCase& c = GetParam();
  TempFolder folder, temporaries, runtime;
  ASSERT_EQ(test::RunShell(folder, "CLI sample --curve 0 --sample-x -1e3,1e3,0.01 -o in.rlt").exitCode, 0);
  // The toolkit makes its runtime folder in TMPDIR when the session names none of its user's alone.
  std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all);
  const std::string line = "export TMPDIR='" + temporaries.Path().string() + "' XDG_RUNTIME_DIR='" +
                           runtime.Path().string() + "'; " + c.line;
  const test::CliRun r = test::RunShell(folder, line);
  EXPECT_EQ(r.err, c.err);
  const int status = std::stoi("0" + test::ReadBytes(folder / "status"));
  EXPECT_NE(std::find(c.statuses.begin(), c.statuses.end(), status), c.statuses.end()) << "status " << status;
  EXPECT_EQ(temporaries.Names(), std::vector<std::string>{});
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"in.rlt", "status"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenPipeTest, ::testing::ValuesIn(kPipeCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(InterruptedSaveTest, TheFileSizeLimitIsDiskFullNotASignal) {
  const std::vector<std::vector<std::string>> commands = {
      {"sample", "--surface", "0", "-o", "target.rlt"},
#ifdef VELTRANA_TEST_RENDER
      {"render", "input.rlt", "--page", "XY", "-o", "target.png"},
      {"render", "input.rlt", "--page", "XY", "-o", "target.svg"},
#endif
  };
  for (const auto& arguments : commands) {
    const std::string target = arguments.back();
    SCOPED_TRACE(arguments[0] + " " + target);
    TempFolder folder, streams;
    // The input first, beyond the limit of the command under test.
    ChildProgram input(VELTRANA_CLI, {"sample", "--curve", "0", "-o", "input.rlt"}, folder.Path().string(),
                       streams / "input");
    ASSERT_TRUE(input.End(10s));
    ASSERT_EQ(input.ExitCode(), 0);
    test::WriteBytes(folder / target, kOld);
    ChildStart start;
    start.fileSizeLimit = 600;  // the old file fits; stderr goes to a file too, so the message fits
    ChildProgram cli(VELTRANA_CLI, arguments, folder.Path().string(), streams / "stderr", start);
    ASSERT_TRUE(cli.End(20s));
    EXPECT_FALSE(cli.Killed()) << "killed by " << cli.KilledBy();
    EXPECT_EQ(cli.ExitCode(), 1);
    EXPECT_EQ(test::ReadBytes(streams / "stderr"), "veltrana-cli: " + target + ": Disk full\n");
    EXPECT_EQ(test::ReadBytes(folder / target), kOld);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"input.rlt", target}));
  }
}

}  // namespace
}  // namespace veltrana
