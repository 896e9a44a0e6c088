// SPDX-License-Identifier: GPL-2.0-or-later
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include "windows/WindowFont.h"

namespace veltrana {

bool LoadWindowFace() {
  // The first result is kept, so a failed load is not tried again.
  static const bool loaded = [] {
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(VELTRANA_WINDOW_FACE_FILE));
    return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(kWindowFamily);
  }();
  return loaded;
}

// The application reports its highest screen ratio, so one screen scaled up is enough; before the
// application exists the answer is false.
bool ScaledScreens() { return qGuiApp && qGuiApp->devicePixelRatio() != 1.0; }

QFont WindowFont(int pixels, bool bold) {
  const bool outline = bold || ScaledScreens();
  if (!outline) LoadWindowFace();
  QFont font(outline ? kBoldWindowFamily : kWindowFamily);
  font.setPixelSize(pixels);
  font.setBold(bold);
  // Bold text keeps its full width.
  if (outline && !bold) font.setStretch(kOutlineStretch);
  return font;
}

}  // namespace veltrana
