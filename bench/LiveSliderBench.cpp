// SPDX-License-Identifier: GPL-2.0-or-later
// Diagrams a second while a coefficient slider moves, in the real main window on Qt's offscreen
// platform: the slider is dragged back and forth for a few seconds, every move followed by one
// turn of the event loop as a mouse move would be, and the diagrams drawn are counted. Run under
// `taskset -c 0` for the figure on one core.
//
//   bench_LiveSliderBench [SECONDS]    (default 3 seconds a case)
//
// "default" is the diagram the program starts with (21 samples); "100000" samples X from -5 to 5
// by 0.0001. The slider is B's, the polynomial's constant term: the line moves up and down through
// the diagram and out of it. "4 moves a turn" moves the slider four times between turns of the loop, as a fast
// drag on a slow machine does: the moves in between are dropped, never queued.
#include <time.h>

#include <QSlider>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchFolder.h"
#include "app/Application.h"
#include "app/LiveCoefficients.h"
#include "app/MainWindow.h"
#include "controls/EditR.h"
#include "engine/Parameters.h"
#include "windows/CoefficientsWindow.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Case {
  const char* name;
  bool manySamples;
  int movesPerTurn;
};

void Run(veltrana::TApplication& app, const Case& c, double seconds) {
  using namespace veltrana;
  bench::BenchFolder folder("veltrana-live");
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(folder.File(""));
  Params() = DefaultParameters();
  {
    TForm1 form;
    form.show();
    app.processEvents();
    if (c.manySamples) {
      form.EditR1->SetXVal(-5);
      form.EditR2->SetXVal(5);
      form.EditR3->SetXVal(0.0001f);
      form.Button1Click();
    }
    form.Coefficients1Click();
    QSlider* slider = form.Live->Window()->Controls(1).Slider;
    slider->setSliderDown(true);
    app.processEvents();

    int position = slider->value(), direction = 1, moves = 0;
    const int redrawsBefore = form.Live->Redraws();
    const double cpu0 = CpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    double wall = 0;
    while (wall < seconds) {
      for (int i = 0; i < c.movesPerTurn; ++i) {
        if (position + direction < 0 || position + direction > 1000) direction = -direction;
        position += direction;
        slider->setSliderPosition(position);
        ++moves;
      }
      app.processEvents();
      wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    }
    while (form.Live->Pending()) app.processEvents();
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double cpu = CpuSeconds() - cpu0;
    const int redraws = form.Live->Redraws() - redrawsBefore;
    slider->setSliderDown(false);
    std::printf("%-26s %7d moves %6d diagrams  %8.1f diagrams/s  %7.2f ms each  (%.0f%% of one core)\n", c.name,
                moves, redraws, redraws / wall, 1000 * wall / redraws, 100 * cpu / wall);
  }
  std::filesystem::current_path(home);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  veltrana::TApplication app(argc, argv);
  for (const Case& c : {Case{"default", false, 1}, Case{"default, 4 moves a turn", false, 4},
                        Case{"100000 samples", true, 1}, Case{"100000, 4 moves a turn", true, 4}})
    Run(app, c, seconds > 0 ? seconds : 3.0);
  return 0;
}
