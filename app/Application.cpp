// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/Application.h"

#include <QFont>
#include <exception>

#include "app/DesktopIdentity.h"
#include "controls/ErrorReporter.h"
#include "windows/ErrorBox.h"
#include "windows/WindowFont.h"

namespace veltrana {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  SetApplicationTitle();
  UseDesktopIdentity();
  UseWindowFont();
  SetErrorHandler(ShowErrorBox);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ReportError(e.what());
  } catch (...) {
    ReportError("Unknown error");
  }
  return false;
}

void SetApplicationTitle() {
  // The name alone: a display name of its own would be appended to every other window's caption.
  QCoreApplication::setApplicationName(QStringLiteral("Veltrana"));
}

void UseWindowFont() {
  // Characters the bitmap face lacks, or the whole family should its file be missing.
  QFont::insertSubstitution(kWindowFamily, kBoldWindowFamily);
  QApplication::setFont(WindowFont(11));
}

}  // namespace veltrana
