// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli stopped in the middle of a save by a signal or by the file-size limit: the old file
// stays, no temporary is left, and the program ends as the signal asks or with "Disk full".
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProgram.h"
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

TEST(InterruptedSaveTest, EndingSignalsLeaveTheOldFileAndNoTemporary) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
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
}

TEST(InterruptedSaveTest, ASignalRemovesTheTemporaryOfStandardOutput) {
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
  cli.Signal(SIGTERM);
  ASSERT_TRUE(cli.End(10s));
  EXPECT_EQ(cli.KilledBy(), SIGTERM) << "exit code " << cli.ExitCode();
  EXPECT_EQ(temporaries.Names(), std::vector<std::string>{});
}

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
