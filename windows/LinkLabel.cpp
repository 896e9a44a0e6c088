// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/LinkLabel.h"

#include <QMouseEvent>

#include "windows/WindowFont.h"

namespace veltrana {

LinkLabel::LinkLabel(const QString& text, int pixels, QWidget* parent) : QLabel(text, parent) {
  QFont font = WindowFont(pixels, true);
  font.setUnderline(true);
  setFont(font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  setPalette(palette);
  setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(event);
}

}  // namespace veltrana
