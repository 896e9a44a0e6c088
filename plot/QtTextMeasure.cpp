// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/QtTextMeasure.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>

namespace veltrana {

TextBox MeasureTextWithQt(const FontState& font, const std::string& text) {
  // The metrics of a device at the picture's 96 dpi, as the QImage surface paints on.
  static QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
  }();
  QFont qfont(QString::fromStdString(font.Name));
  qfont.setPointSize(font.Size);
  const QFontMetrics metrics(qfont, &device);
  return TextBox{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height(), metrics.ascent()};
}

}  // namespace veltrana
