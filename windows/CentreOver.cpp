// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/CentreOver.h"

#include <QScreen>
#include <QWidget>
#include <cmath>

#include "windows/WindowPlacement.h"

namespace veltrana {

void CentreOver(QWidget* dialog, QWidget* mainWindow) {
  PlaceWindow(dialog, [mainWindow](const QSize& outer) {
    const QRect main = OuterFrame(mainWindow);
    const int top = static_cast<int>(std::trunc(main.top() + main.height() * 0.5 - outer.height() * 0.5));
    const int left = static_cast<int>(std::trunc(main.left() + main.width() * 0.5 - outer.width() * 0.5));
    // Never above or left of the screen: a dialog taller than the room keeps its title bar on it.
    return KeepTitleOnScreen(QPoint(left, top),
                             mainWindow->screen() ? mainWindow->screen()->availableGeometry() : QRect());
  });
}

}  // namespace veltrana
