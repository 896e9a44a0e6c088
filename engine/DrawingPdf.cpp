// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/DrawingPdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QFont>
#include <QColor>
#include <QTransform>
#include <algorithm>
#include <cerrno>

#include "core/Errors.h"

namespace veltrana {

namespace {

// The drawing's lines: its opening up to the group that holds the body, the body's elements one a
// line, and its close. Anything else (a picture's pixels as an image) is one chunk alone.
struct DrawingParts {
  QByteArray Opening, Close;
  QList<QByteArray> Body;
};

DrawingParts Split(const QByteArray& svg) {
  DrawingParts parts;
  const QByteArray group = "<g fill=\"none\"";
  const qsizetype start = svg.indexOf(group);
  const qsizetype close = svg.lastIndexOf("</g>");
  if (start < 0 || close < start) {
    parts.Opening = svg;
    return parts;
  }
  const qsizetype bodyStart = svg.indexOf('\n', start) + 1;
  parts.Opening = svg.left(bodyStart);
  parts.Close = svg.mid(close);
  parts.Body = svg.mid(bodyStart, close - bodyStart).split('\n');
  return parts;
}

void Render(QPainter& painter, const QByteArray& document, const QRectF& target) {
  QSvgRenderer renderer(document);
  if (!renderer.isValid()) throw OtherIoError(EIO);
  renderer.render(&painter, target);
}

// One text element of the drawing, drawn as text: the SVG renderer would draw its outlines.
void DrawText(QPainter& painter, const QByteArray& element, const QTransform& toTarget) {
  QXmlStreamReader xml(element);
  while (!xml.atEnd() && !xml.isStartElement()) xml.readNext();
  const QXmlStreamAttributes a = xml.attributes();
  const QPointF at(a.value(QLatin1String("x")).toDouble(), a.value(QLatin1String("y")).toDouble());
  const double pixels = a.value(QLatin1String("font-size")).toDouble();
  const QString colour = a.value(QLatin1String("fill")).toString();
  QFont font(a.value(QLatin1String("font-family")).toString());
  const QString text = xml.readElementText();
  // Sized in the drawing's pixels whatever the device's resolution.
  font.setPointSizeF(pixels * 72.0 / painter.device()->logicalDpiY());
  painter.save();
  painter.setTransform(toTarget, true);
  painter.setFont(font);
  painter.setPen(QColor(colour));
  painter.drawText(at, text);
  painter.restore();
}

}  // namespace

void PaintDrawing(QPainter& painter, const std::string& svg, const QRectF& target) {
  const QByteArray bytes = QByteArray::fromStdString(svg);
  QSvgRenderer whole(bytes);
  if (!whole.isValid()) throw OtherIoError(EIO);
  const QSizeF size = whole.defaultSize();
  const QTransform toTarget = QTransform::fromTranslate(target.left(), target.top())
                                  .scale(target.width() / size.width(), target.height() / size.height());
  const DrawingParts parts = Split(bytes);
  // The elements between two texts go to the renderer together; each text is drawn in its place,
  // so what is drawn over a label still covers it.
  QByteArray chunk;
  bool first = true;
  const auto flush = [&] {
    if (chunk.isEmpty() && !first) return;
    QByteArray opening = parts.Opening;
    // Only the first chunk paints the background.
    if (!first) opening.replace(QByteArray("<rect x=\"0\" y=\"0\""), QByteArray("<rect display=\"none\" x=\"0\" y=\"0\""));
    Render(painter, opening + chunk + parts.Close, target);
    chunk.clear();
    first = false;
  };
  for (const QByteArray& line : parts.Body) {
    if (line.startsWith("<text")) {
      flush();
      DrawText(painter, line, toTarget);
    } else if (!line.isEmpty()) {
      chunk += line + '\n';
    }
  }
  flush();
}

QByteArray DrawingAsPdf(const std::string& svg) {
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  if (!renderer.isValid()) throw OtherIoError(EIO);
  const QSize size = renderer.defaultSize();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Veltrana"));
    // A page of the picture's size, a pixel a point: the page's size is a whole number of points.
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(size), QPageSize::Point, QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer)) throw OtherIoError(EIO);
    PaintDrawing(painter, svg, QRectF(QPointF(0, 0), QSizeF(size)));
    if (!painter.end()) throw OtherIoError(EIO);
  }
  return bytes;
}

QRectF PlaceOnPage(double w, double h, const QRectF& printable, double printerDotsPerInch, bool trueSize) {
  const QSizeF fitting = QSizeF(w, h).scaled(printable.size(), Qt::KeepAspectRatio);
  if (!trueSize) return QRectF(printable.topLeft(), fitting);
  const double scale = printerDotsPerInch / kScreenDotsPerInch;
  QSizeF size(w * scale, h * scale);
  if (size.width() > printable.width() || size.height() > printable.height()) size = fitting;
  return QRectF(printable.topLeft(), size);
}

}  // namespace veltrana
