// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up of the program against a bare Qt window: each run is a new process that builds its
// window, shows it and ends as soon as the window has been drawn once. The runs alternate, so a
// busy machine slows both alike; the medians and their ratio are printed.
//
//   bench_StartupBench [RUNS]      (QT_QPA_PLATFORM and DISPLAY as for the program; run under
//                                   Xvfb or a desktop for the figure a user sees)
//
// "eager" is the program with its three other windows made at start, as before they were made
// on demand, to show what that costs.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMainWindow>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "BenchFolder.h"
#include "engine/Parameters.h"
#include "windows/AboutBox.h"
#include "windows/FormED.h"
#include "windows/FormSC.h"

extern char** environ;

namespace {

// Runs the event loop until the window is on the screen and has been drawn.
int ShowOnce(QApplication& app, QWidget& window) {
  window.show();
  while (!window.windowHandle() || !window.windowHandle()->isExposed())
    app.processEvents(QEventLoop::WaitForMoreEvents);
  app.processEvents();
  return 0;
}

int Child(const std::string& kind, int argc, char** argv) {
  if (kind == "bare") {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(786, 537);
    return ShowOnce(app, window);
  }
  veltrana::TApplication app(argc, argv);
  veltrana::TForm1 form1;
  if (kind == "eager") {
    veltrana::TFormSC formSC(veltrana::Params());
    veltrana::TFormED formED;
    veltrana::TAboutBox aboutBox;
    form1.SetAuxiliaryWindows(&formSC, &formED, &aboutBox);
    return ShowOnce(app, form1);
  }
  form1.MakeAuxiliaryWindowsOnDemand();
  return ShowOnce(app, form1);
}

// Wall time of one child process from its start to its end, in milliseconds.
double TimeChild(const char* self, const char* kind) {
  char childFlag[] = "--child";
  std::vector<char*> args{const_cast<char*>(self), childFlag, const_cast<char*>(kind), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, self, nullptr, nullptr, args.data(), environ) != 0) std::abort();
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "the %s run failed\n", kind);
    std::exit(1);
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) return Child(argv[2], 1, argv);
  const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 30;
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 1;
  self[n] = '\0';
  // The program writes its start-up sample files into the current folder.
  veltrana::bench::BenchFolder folder("veltrana-startup");
  if (chdir(folder.File("").c_str()) != 0) return 1;

  const char* kinds[] = {"bare", "program", "eager"};
  std::map<std::string, std::vector<double>> times;
  for (const char* kind : kinds) TimeChild(self, kind);  // caches warm
  for (int i = 0; i < runs; ++i)
    for (const char* kind : kinds) times[kind].push_back(TimeChild(self, kind));
  const double bare = Median(times["bare"]);
  for (const char* kind : kinds) {
    const auto& t = times[kind];
    std::printf("%-8s median %6.1f ms  min %6.1f ms  %.2fx the bare window\n", kind, Median(t),
                *std::min_element(t.begin(), t.end()), Median(t) / bare);
  }
  return 0;
}
