// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/QImageSurface.h"

#include "plot/QtTextMeasure.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace veltrana {

namespace {

constexpr int kDotsPerMeter96Dpi = 3780;

std::uint32_t* PreparedBits(QImage& image) {
  // The raster code writes 0xFFRRGGBB pixels; any other layout is converted once, here.
  if (!image.isNull() && image.format() != QImage::Format_RGB32) image.convertTo(QImage::Format_RGB32);
  // Set before the bits are fetched, so that nothing detaches the image afterwards.
  image.setDotsPerMeterX(kDotsPerMeter96Dpi);
  image.setDotsPerMeterY(kDotsPerMeter96Dpi);
  return reinterpret_cast<std::uint32_t*>(image.bits());
}

// Text far outside the picture is not handed to the painter, whose coordinates are int.
constexpr std::int64_t kTextReach = 1 << 20;

}  // namespace

QImageSurface::QImageSurface(QImage& image)
    : RasterSurface(PreparedBits(image), image.width(), image.height(), static_cast<int>(image.bytesPerLine())),
      view_(reinterpret_cast<uchar*>(Bits()), image.width(), image.height(), image.bytesPerLine(),
            QImage::Format_RGB32) {
  view_.setDotsPerMeterX(kDotsPerMeter96Dpi);
  view_.setDotsPerMeterY(kDotsPerMeter96Dpi);
}

std::int64_t QImageSurface::TextWidth(const std::string& text) const {
  return MeasureTextWithQt(Font, text).Width;
}

void QImageSurface::TextOut(std::int64_t x, std::int64_t y, const std::string& text) {
  RecordText(x, y, text);
  if (x < -kTextReach || x > kTextReach || y < -kTextReach || y > kTextReach) return;
  QFont font(QString::fromStdString(Font.Name));
  font.setPointSize(Font.Size);
  const QString qtext = QString::fromStdString(text);
  QPainter painter(&view_);
  painter.setFont(font);
  const QFontMetrics metrics = painter.fontMetrics();
  if (Brush.Style == BrushStyle::Solid)
    FillRect(x, y, x + metrics.horizontalAdvance(qtext), y + metrics.height());
  painter.setPen(QColor(static_cast<int>(Font.Colour & 0xFF), static_cast<int>(Font.Colour >> 8 & 0xFF),
                        static_cast<int>(Font.Colour >> 16 & 0xFF)));
  painter.drawText(QPoint(static_cast<int>(x), static_cast<int>(y) + metrics.ascent()), qtext);
}

}  // namespace veltrana
