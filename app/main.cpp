// Veltrana: graphs and analysis of functions of one and two variables.
#include <cstdio>
#include <cstring>

#include "app/Application.h"
#include "app/EndSignals.h"
#include "app/MainWindow.h"
#include "windows/AboutBox.h"
#include "windows/FormED.h"
#include "windows/FormSC.h"

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-V") == 0)) {
    std::printf("veltrana %s\n", VELTRANA_VERSION);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  }
  veltrana::TApplication app(argc, argv);
  veltrana::EndOnSignalsBetweenEvents(&app);
  // Created in this order; the last three stay hidden until a menu command shows them.
  veltrana::TForm1 form1;
  veltrana::TFormSC formSC(veltrana::Params());
  veltrana::TFormED formED;
  veltrana::TAboutBox aboutBox;
  form1.SetAuxiliaryWindows(&formSC, &formED, &aboutBox);
  form1.show();
  return app.exec();
}
