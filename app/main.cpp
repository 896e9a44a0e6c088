// SPDX-License-Identifier: GPL-2.0-or-later
// Veltrana: graphs and analysis of functions of one and two variables.
#include <cstdio>
#include <cstring>

#include "app/Application.h"
#include "app/EndSignals.h"
#include "app/MainWindow.h"
#include "app/StartFile.h"

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-V") == 0)) {
    std::printf("veltrana %s\n", VELTRANA_VERSION);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  }
  veltrana::TApplication app(argc, argv);
  veltrana::EndOnSignalsBetweenEvents(&app);
  veltrana::TForm1 form1;
  // The coordinate system dialog, the editor and the About box are made when a menu command
  // first shows them, so that the start does only what the main window's showing needs.
  form1.MakeAuxiliaryWindowsOnDemand();
  form1.show();
  if (const auto file = veltrana::StartFile(argc, argv)) veltrana::OpenWhenStarted(form1, *file);
  return app.exec();
}
