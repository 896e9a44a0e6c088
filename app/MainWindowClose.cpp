// SPDX-License-Identifier: GPL-2.0-or-later
// Closing the main window ends the program, but not over changed text in the hidden editor:
// its save question comes first, and Cancel keeps the program running.
#include <QCloseEvent>

#include "app/MainWindow.h"
#include "windows/FormED.h"

namespace veltrana {

void TForm1::closeEvent(QCloseEvent* event) {
  TFormED* formED = auxiliary_.FormEDIfMade();
  if (formED && !formED->MayQuit()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

}  // namespace veltrana
