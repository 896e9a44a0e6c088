// Veltrana: graphs and analysis of functions of one and two variables.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/StartFile.h"
#include "windows/AboutBox.h"
#include "windows/FormED.h"
#include "windows/FormSC.h"

int main(int argc, char** argv) {
  veltrana::TApplication app(argc, argv);
  // Created in this order; the last three stay hidden until a menu command shows them.
  veltrana::TForm1 form1;
  veltrana::TFormSC formSC(veltrana::Params());
  veltrana::TFormED formED;
  veltrana::TAboutBox aboutBox;
  form1.SetAuxiliaryWindows(&formSC, &formED, &aboutBox);
  form1.show();
  if (const auto file = veltrana::StartFile(argc, argv)) veltrana::OpenWhenStarted(form1, *file);
  return app.exec();
}
