// SPDX-License-Identifier: GPL-2.0-or-later
#include <QFontDatabase>
#include <QStringList>

#include "windows/WindowFont.h"

namespace veltrana {

bool LoadWindowFace() {
  static const bool loaded = [] {
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(VELTRANA_WINDOW_FACE_FILE));
    return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(kWindowFamily);
  }();
  return loaded;
}

}  // namespace veltrana
