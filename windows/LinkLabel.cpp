// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/LinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include "windows/WindowFont.h"

namespace veltrana {

// Turns a label into a link by styling it once and emitting clicked() from both the mouse and the
// key handler, with a dotted frame drawn over the text while it has the focus.
LinkLabel::LinkLabel(const QString& text, int pixels, QWidget* parent) : QLabel(text, parent) {
  QFont font = WindowFont(pixels, true);
  font.setUnderline(true);
  setFont(font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  setPalette(palette);
  setCursor(Qt::PointingHandCursor);
  // Reached by Tab and opened by Enter or Space, as a link in a dialog is.
  setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier &&
      (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
    event->accept();
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
  // The outline falls one pixel beyond the rectangle's width and height, so both are reduced by
  // one to stay inside.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // The label that was pressed also gets the release when the pointer has left it, hence the
  // position check.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(event);
}

}  // namespace veltrana
