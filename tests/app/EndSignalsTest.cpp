// The program's window ends on SIGINT, SIGTERM and SIGHUP as on a close request nobody can answer:
// at once, killed by the signal, with nothing left beside its files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/ChildProgram.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

using namespace std::chrono_literals;

TEST(EndSignalsTest, TheWindowEndsAsTheSignalAsks) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    test::TempFolder folder, streams;
    test::ChildStart start;
    start.environment = {"QT_QPA_PLATFORM=offscreen"};
    test::ChildProgram window(VELTRANA_PROGRAM, {}, folder.Path().string(), streams / "stderr", start);
    // Its start-up files are written before the window shows.
    ASSERT_TRUE(window.WaitFor([&] { return folder.Names().size() == 2 && folder.Names()[0] == "FN1001.rlt"; }, 20s));
    window.Signal(signal);
    ASSERT_TRUE(window.End(10s));
    EXPECT_EQ(window.KilledBy(), signal) << "exit code " << window.ExitCode();
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"FN1001.rlt", "FN2001.rlt"}));
  }
}

}  // namespace
}  // namespace veltrana
