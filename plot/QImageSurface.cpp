// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/QImageSurface.h"

#include "plot/QtTextMeasure.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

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

bool QImageSurface::RedrawTick(const TickMark& tick) {
  // Every pixel the tick can touch: its segment, its label's cell and glyphs, and a margin of a
  // line's height around them for antialiased edges.
  std::int64_t left = std::min(tick.X, tick.ToX), top = std::min(tick.Y, tick.ToY);
  std::int64_t right = std::max(tick.X, tick.ToX) + 1, bottom = std::max(tick.Y, tick.ToY) + 1;
  const std::int64_t x = tick.LabelX, y = tick.LabelY;
  if (x >= -kTextReach && x <= kTextReach && y >= -kTextReach && y <= kTextReach) {
    QFont font(QString::fromStdString(Font.Name));
    font.setPointSize(Font.Size);
    const QFontMetrics metrics(font, &view_);
    const QString qtext = QString::fromStdString(tick.Label);
    const QRect ink = metrics.boundingRect(qtext);
    const std::int64_t margin = metrics.height();
    left = std::min({left, x, x + ink.left()}) - margin;
    top = std::min({top, y, y + metrics.ascent() + ink.top()}) - margin;
    right = std::max({right, x + metrics.horizontalAdvance(qtext), x + ink.right() + 1}) + margin;
    bottom = std::max({bottom, y + metrics.height(), y + metrics.ascent() + ink.bottom() + 1}) + margin;
  }
  const std::vector<std::uint32_t> before = PixelsIn(left, top, right, bottom);
  DrawTickOnce(tick);
  return PixelsIn(left, top, right, bottom) != before;
}

}  // namespace veltrana
