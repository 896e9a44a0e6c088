// SPDX-License-Identifier: GPL-2.0-or-later
// The program's window ends on SIGINT, SIGTERM, SIGHUP and the other ending signals as on a close request nobody can answer:
// at once, killed by the signal, with nothing left beside its files.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QAction>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/EndSignals.h"
#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "engine/Parameters.h"
#include "core/SaveFile.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TempFolder.h"
#include "windows/AboutBox.h"
#include "windows/FormED.h"
#include "windows/FormSC.h"

namespace veltrana {
namespace {

using namespace std::chrono_literals;

// In a forked child, before its window starts: ended by an alarm should it hang, `defaults` back to
// their default action, no core file, the offscreen platform, `folder` as the current folder.
void StartWindowChild(const test::TempFolder& folder, std::initializer_list<int> defaults) {
  ::alarm(20);
  for (const int s : defaults) ::signal(s, SIG_DFL);
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (::chdir(folder.Path().c_str()) != 0) ::_exit(90);
}

// A child's end as waitpid reported it, for a failed expectation.
std::string HowItEnded(int status) {
  return WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                           : "killed by " + std::to_string(WTERMSIG(status));
}

TEST(EndSignalsTest, TheWindowEndsAsTheSignalAsks) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXCPU, SIGUSR1}) {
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

// In a window whose editor holds changed text and whose save is under way, the signal ends the
// program between events: no save question holds it up, and the save's temporary is removed.
TEST(EndSignalsTest, TheWindowEndsWithoutAskingAndRemovesTheTemporary) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXCPU, SIGUSR1}) {
    SCOPED_TRACE(strsignal(signal));
    test::TempFolder folder;
    test::WriteBytes(folder / "target.rlt", "old");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      StartWindowChild(folder, {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXCPU, SIGUSR1});
      int argc = 1;
      char name[] = "veltrana";
      char* argv[] = {name, nullptr};
      TApplication app(argc, argv);
      EndOnSignalsBetweenEvents(&app);
      TForm1 form1;
      TFormSC formSC(Params());
      TFormED formED;
      TAboutBox aboutBox;
      form1.SetAuxiliaryWindows(&formSC, &formED, &aboutBox);
      form1.show();
      formED.Memo1->setPlainText("changed and not saved");
      if (!formED.EditorModified) ::_exit(91);
      SaveFile save(folder / "target.rlt");
      save.Write(std::string(100000, 'n'));
      ::kill(::getpid(), signal);
      app.exec();
      ::_exit(92);  // the loop ended without the signal ending the program
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
        << HowItEnded(status);
    EXPECT_EQ(test::ReadBytes(folder / "target.rlt"), "old");
    const auto names = folder.Names();
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.rfind(".target", 0) == 0; }), 0);
  }
}

// A view zoomed out past the sampled range draws from samples of its own, in a private folder of
// the session's runtime folder: a signal that ends the window removes it as a save's temporary,
// and so does the window's normal end.
TEST(EndSignalsTest, AViewsOwnSamplesAreLeftBehindByNoEnd) {
  struct EndCase {
    const char* Name;
    int Signal;  // 0: the window closes normally
  };
  const EndCase kEnds[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"a normal end", 0}};
  for (const EndCase& end : kEnds) {
    SCOPED_TRACE(end.Name);
    test::TempFolder folder, runtime;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      StartWindowChild(folder, {SIGINT, SIGTERM});
      ::chmod(runtime.Path().c_str(), 0700);  // the runtime folder is its user's alone
      ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
      int argc = 1;
      char name[] = "veltrana";
      char* argv[] = {name, nullptr};
      TApplication app(argc, argv);
      EndOnSignalsBetweenEvents(&app);
      {
        TForm1 form1;
        form1.show();
        form1.ZoomOut1->trigger();
        const auto names = runtime.Names();
        if (names.size() != 1 || names[0].rfind("veltrana-view-", 0) != 0) ::_exit(91);
        if (!form1.Image1->Drawing || form1.Image1->Drawing->File.rfind(runtime.Path().string(), 0) != 0) ::_exit(92);
        if (end.Signal != 0) {
          ::kill(::getpid(), end.Signal);
          app.exec();
          ::_exit(93);  // the loop ended without the signal ending the program
        }
      }
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (end.Signal != 0)
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == end.Signal)
          << HowItEnded(status);
    else
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(runtime.Names(), std::vector<std::string>{});
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"FN1001.rlt", "FN2001.rlt"}));
  }
}

}  // namespace
}  // namespace veltrana
