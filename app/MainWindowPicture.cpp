// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/MainWindowPicture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "app/LongWork.h"

namespace veltrana {

TDiagramImage::TDiagramImage(int width, int height, QWidget* parent)
    : QWidget(parent), size_(width, height), picture_(width, height, QImage::Format_RGB32) {
  picture_.fill(Qt::white);
  canvas_ = std::make_unique<QImageSurface>(picture_);
  resize(width, height);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  // Reached by Tab too, so that its context menu opens from the keyboard.
  setFocusPolicy(Qt::StrongFocus);
  // Moves without a button pressed are reported too, for the status line.
  setMouseTracking(true);
}

TDiagramImage::~TDiagramImage() = default;

Surface& TDiagramImage::Canvas() {
  // A drawing comes: the picture at the screen's scale is made again from it when shown.
  sharpFresh_ = false;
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
  sharpFresh_ = false;
  picture_ = picture.convertToFormat(QImage::Format_RGB32);
  canvas_ = std::make_unique<QImageSurface>(picture_);
  canvas_->Pen = pen;
  canvas_->Brush = brush;
  canvas_->Font = font;
  update();
}

void TDiagramImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal scale = devicePixelRatioF();
  const QImage shown = ShownPicture();
  if (shown.devicePixelRatio() != 1) {
    // Drawn for this screen: one of its pixels to each of the screen's.
    painter.drawImage(QPointF(0, 0), shown);
  } else {
    // The bitmap. On a screen scaled by a whole number every pixel becomes a square of whole
    // pixels and stays sharp; at 125 % or 150 % such squares would differ in width, so the
    // picture is smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != std::round(scale));
    painter.drawImage(QRect(QPoint(0, 0), picture_.size()), shown);
  }
  // The focus frame is a ring outside (TFocusRing): nothing is drawn over the picture.
}

void TDiagramImage::keyPressEvent(QKeyEvent* event) {
  // The menu key (where the platform has not made it a context menu request already) and
  // Shift+F10 open the context menu at the picture's centre.
  const bool menuKey = event->key() == Qt::Key_Menu && !QApplication::activePopupWidget();
  const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
  if (menuKey || shiftF10) {
    emit ContextMenu(mapToGlobal(rect().center()));
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TDiagramImage::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton && !LongWork::HoldsClicks();
  QWidget::mousePressEvent(event);
}

void TDiagramImage::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
                     !LongWork::HoldsClicks();
  pressed_ = false;
  QWidget::mouseReleaseEvent(event);
  if (click) emit Click();
}

void TDiagramImage::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  emit PointerMoved(event->position().toPoint());
}

void TDiagramImage::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  emit PointerLeft();
}

void TDiagramImage::contextMenuEvent(QContextMenuEvent* event) {
  emit ContextMenu(event->globalPos());
  event->accept();
}

}  // namespace veltrana
