// SPDX-License-Identifier: GPL-2.0-or-later
// A signal that ends the program in the middle of a save: the old file stays and no temporary is
// left beside it, and the program ends as the signal asks; a file-size limit fails the save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/SaveFile.h"
#include "core/SaveSignals.h"
#include "tests/support/FileTestSupport.h"

namespace veltrana {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

constexpr const char* kOld = "old contents";

// Every signal whose default ends the program and that the program can catch.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGPIPE,   SIGXCPU, SIGQUIT,
                                  SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF};

// How a child that set up the handlers `how` and then got `signal` in the middle of a save ended.
enum class Handlers { EndAtOnce, ForwardedToTheLoop, ForwardedTwiceWithoutTheLoop };

struct Ending {
  bool killed = false;
  int signal = 0;
  int exitCode = -1;
};

Ending SaveInterruptedBy(const std::string& path, int signal, Handlers how, bool ignoredAtStart = false) {
  const pid_t pid = ::fork();
  if (pid < 0) return {};
  if (pid == 0) {
    ::alarm(10);
    // Whatever the test runner was started with.
    for (const int s : kEndingSignals) ::signal(s, SIG_DFL);
    // SIGQUIT and SIGXCPU dump core by default: no core file beside the target.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (ignoredAtStart) ::signal(signal, SIG_IGN);
    int loop[2] = {-1, -1};
    if (how == Handlers::EndAtOnce) {
      EndSavesOnSignals();
    } else {
      if (::pipe(loop) != 0) ::_exit(90);
      ForwardEndSignals(loop[1]);
    }
    try {
      SaveFile out(path);
      const std::string piece(100000, 'n');
      out.Write(piece);
      out.Write(piece);  // now on disk, in the temporary
      ::kill(::getpid(), signal);
      if (how == Handlers::ForwardedToTheLoop) {
        unsigned char s = 0;
        if (::read(loop[0], &s, 1) != 1) ::_exit(91);
        EndBySignal(s);  // what the window's event loop does
      }
      if (how == Handlers::ForwardedTwiceWithoutTheLoop) ::kill(::getpid(), signal);
      out.Commit();
    } catch (...) {
      ::_exit(92);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  Ending e;
  e.killed = WIFSIGNALED(status);
  e.signal = e.killed ? WTERMSIG(status) : 0;
  e.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return e;
}

TEST(SaveSignalsTest, EndingSignalsRemoveTheTemporaryAndKillAsAsked) {
  const struct {
    const char* what;
    Handlers how;
  } modes[] = {
      {"at once", Handlers::EndAtOnce},
      {"through the event loop", Handlers::ForwardedToTheLoop},
      {"a second signal while the loop is busy", Handlers::ForwardedTwiceWithoutTheLoop},
  };
  for (const auto& mode : modes) {
    for (const int signal : kEndingSignals) {
      SCOPED_TRACE(std::string(mode.what) + ", " + strsignal(signal));
      TempFolder folder;
      const std::string path = folder / "target.rlt";
      WriteBytes(path, kOld);
      const Ending e = SaveInterruptedBy(path, signal, mode.how);
      EXPECT_TRUE(e.killed) << "exit code " << e.exitCode;
      EXPECT_EQ(e.signal, signal);
      EXPECT_EQ(ReadBytes(path), kOld);
      EXPECT_EQ(folder.Names(), std::vector<std::string>{"target.rlt"});
    }
  }
}

TEST(SaveSignalsTest, ASignalIgnoredAtStartStaysIgnored) {
  TempFolder folder;
  const std::string path = folder / "target.rlt";
  WriteBytes(path, kOld);
  const Ending e = SaveInterruptedBy(path, SIGHUP, Handlers::EndAtOnce, true);
  EXPECT_FALSE(e.killed);
  EXPECT_EQ(e.exitCode, 0);
  EXPECT_EQ(ReadBytes(path).size(), 200000u);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"target.rlt"});
}

// Without the handlers the limit would kill the process with SIGXFSZ, leaving the temporary.
TEST(SaveSignalsTest, TheFileSizeLimitIsDiskFull) {
  for (const bool window : {false, true}) {
    SCOPED_TRACE(window ? "window" : "command");
    TempFolder folder;
    const std::string path = folder / "target.rlt";
    WriteBytes(path, kOld);
    const std::string outcome = test::InChild([&] {
      ::signal(SIGXFSZ, SIG_DFL);
      int loop[2];
      if (window && ::pipe(loop) == 0)
        ForwardEndSignals(loop[1]);
      else
        EndSavesOnSignals();
      const rlimit r{10000, 10000};
      if (::setrlimit(RLIMIT_FSIZE, &r) != 0) throw std::runtime_error("setrlimit failed");
      SaveFile out(path);
      out.Write(std::string(200000, 'n'));
      out.Commit();
    });
    EXPECT_EQ(outcome, "Disk full");
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"target.rlt"});
  }
}

TEST(SaveSignalsTest, EverySlotTakenLeavesTheSaveUnguardedButWorking) {
  std::vector<int> held;
  for (int slot; (slot = HoldTemporary("/nonexistent/held")) >= 0;) held.push_back(slot);
  EXPECT_GT(held.size(), 8u);
  TempFolder folder;
  const std::string path = folder / "target.rlt";
  SaveWholeFile(path, "new");
  for (const int slot : held) ReleaseTemporary(slot);
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_GE(HoldTemporary("/nonexistent/again"), 0);
}

}  // namespace
}  // namespace veltrana
