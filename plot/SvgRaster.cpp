// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/SvgRaster.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace veltrana {

QImage RenderSvg(const QByteArray& svg, int scale) {
  QSvgRenderer renderer(svg);
  if (!renderer.isValid() || scale < 1) return QImage();
  const QSize size = renderer.defaultSize() * scale;
  QImage image(size, QImage::Format_RGB32);
  // An empty document size or a failed allocation gives a null image, which a painter cannot draw
  // on.
  if (image.isNull()) return image;
  // 96 dpi times the scale, so that text sized in points keeps its place in the drawing.
  image.setDotsPerMeterX(3780 * scale);
  image.setDotsPerMeterY(3780 * scale);
  // A new QImage starts with uninitialised pixels, and the drawing may leave some of them
  // untouched.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

QImage RenderSvgForScreen(const QByteArray& svg, qreal scale) {
  QSvgRenderer renderer(svg);
  // Written as a negation so that a NaN scale is refused too.
  if (!renderer.isValid() || !(scale > 0)) return QImage();
  // Kept fractional: a width of 101 at 1.25 is 126.25, so the image gets 127 columns while the
  // drawing spans 126.25 and is not stretched.
  const QSizeF drawn = QSizeF(renderer.defaultSize()) * scale;
  QImage image(QSize(static_cast<int>(std::ceil(drawn.width())), static_cast<int>(std::ceil(drawn.height()))),
               QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.setDotsPerMeterX(qRound(3780 * scale));
  image.setDotsPerMeterY(qRound(3780 * scale));
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), drawn));
  }
  // Set only after painting, since a painter on an image with this ratio multiplies its
  // coordinates by it and would scale the drawing twice.
  image.setDevicePixelRatio(scale);
  return image;
}

}  // namespace veltrana
