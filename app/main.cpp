// Veltrana: graphs and analysis of functions of one and two variables.
#include "app/Application.h"
#include "app/MainWindow.h"

int main(int argc, char** argv) {
  veltrana::TApplication app(argc, argv);
  veltrana::TForm1 form1;
  // The coordinate system dialog, the editor and the About box are made when a menu command
  // first shows them, so that the start does only what the main window's showing needs.
  form1.MakeAuxiliaryWindowsOnDemand();
  form1.show();
  return app.exec();
}
