#pragma once
// The classic dialog font of the program's windows, by pixel height. The application maps the
// family to a metric-compatible font installed on the system.
#include <QFont>

namespace veltrana {

inline QFont WindowFont(int pixels, bool bold = false) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace veltrana
