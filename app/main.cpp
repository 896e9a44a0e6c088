// SPDX-License-Identifier: GPL-2.0-or-later
// Veltrana: graphs and analysis of functions of one and two variables.
#include "app/Application.h"
#include "app/MainWindow.h"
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
  return app.exec();
}
