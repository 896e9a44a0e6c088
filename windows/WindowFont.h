// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The classic dialog font of the program's windows, by its height in pixels ("MS Sans Serif"
// 8 points is 11). The regular face is the bitmap face drawn to that font's metrics, loaded by
// LoadWindowFace; the toolkit cannot embolden a bitmap face, so bold text takes a scalable sans
// serif face of the same pixel height.
#include <QFont>
#include <QString>

namespace veltrana {

inline const QString kWindowFamily = QStringLiteral("MS Sans Serif");
inline const QString kBoldWindowFamily = QStringLiteral("Liberation Sans");

inline QFont WindowFont(int pixels, bool bold = false) {
  QFont font(bold ? kBoldWindowFamily : kWindowFamily);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Registers the bitmap face with the toolkit; false when its file is missing or unusable, and
// the family then falls back on a scalable face.
bool LoadWindowFace();

}  // namespace veltrana
