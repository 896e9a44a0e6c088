// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/MainWindowPicture.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace veltrana {

TDiagramImage::TDiagramImage(int width, int height, QWidget* parent)
    : QWidget(parent), size_(width, height), picture_(width, height, QImage::Format_RGB32) {
  picture_.fill(Qt::white);
  canvas_ = std::make_unique<QImageSurface>(picture_);
  resize(width, height);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TDiagramImage::~TDiagramImage() = default;

Surface& TDiagramImage::Canvas() {
  if (opened_) {
    QImage fresh(size_, QImage::Format_RGB32);
    fresh.fill(Qt::white);
    Replace(fresh);
    opened_ = false;
  }
  return *canvas_;
}

void TDiagramImage::Assign(const QImage& picture) {
  Replace(picture);
  opened_ = true;
}

void TDiagramImage::Replace(const QImage& picture) {
  const PenState pen = canvas_->Pen;
  const BrushState brush = canvas_->Brush;
  const FontState font = canvas_->Font;
  // The surface points into the old pixels: drop it before they go.
  canvas_.reset();
  Drawing.reset();
  picture_ = picture.convertToFormat(QImage::Format_RGB32);
  canvas_ = std::make_unique<QImageSurface>(picture_);
  canvas_->Pen = pen;
  canvas_->Brush = brush;
  canvas_->Font = font;
  update();
}

void TDiagramImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Pixels stay sharp on a screen scaled above 100 %.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QPoint(0, 0), picture_);
}

void TDiagramImage::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QWidget::mousePressEvent(event);
}

void TDiagramImage::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QWidget::mouseReleaseEvent(event);
  if (click) emit Click();
}

void TDiagramImage::contextMenuEvent(QContextMenuEvent* event) {
  emit ContextMenu(event->globalPos());
  event->accept();
}

}  // namespace veltrana
