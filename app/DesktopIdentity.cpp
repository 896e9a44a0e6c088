// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/DesktopIdentity.h"

#include <QApplication>
#include <QIcon>

namespace veltrana {

void UseDesktopIdentity() {
  QGuiApplication::setDesktopFileName(QStringLiteral(VELTRANA_DESKTOP_ID));
  // The pictures the build rendered from the SVG icon, built into the program: nothing is looked
  // up in the desktop's icon folders. The sizes window managers draw; the menu and the task
  // switcher take the larger ones from the installed icon theme.
  QIcon icon;
  for (const int size : {16, 22, 32, 48, 64})
    icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
  QApplication::setWindowIcon(icon);
}

}  // namespace veltrana
