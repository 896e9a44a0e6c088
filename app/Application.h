// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The application object: title, window font, and the last net for errors that escape a handler.
#include <QApplication>

namespace veltrana {

class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);

  // An exception that leaves an event handler is shown in the error box; the program goes on.
  bool notify(QObject* receiver, QEvent* event) override;
};

// The application's title "Veltrana", which the error box shows as its caption.
void SetApplicationTitle();

// The program's window font, "MS Sans Serif" 8 points (11 pixels): the bitmap face drawn to its
// metrics, with a scalable face for what that face cannot show; on a scaled screen a scalable
// face of the same metrics.
void UseWindowFont();

}  // namespace veltrana
