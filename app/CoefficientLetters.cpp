// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/CoefficientLetters.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>

namespace veltrana {

namespace {

// The part of the row in view, in the grid's viewport.
QRect RowInView(const QTableWidget* grid, int row) {
  // Only the top and height of the cell in column 0 count; the width is the viewport's. The
  // intersection cuts a row at the edge: a cell from 40 to 60 in a viewport 50 pixels high leaves
  // 10 pixels, and a row scrolled out leaves an empty rectangle.
  const QRect cell = grid->visualRect(grid->model()->index(row, 0));
  const QRect seen = grid->viewport()->rect();
  return QRect(seen.left(), cell.top(), seen.width(), cell.height()) & seen;
}

}  // namespace

TRowLetters::TRowLetters(QWidget* parent, QTableWidget* grid, int left, int width) : QLabel(parent), grid_(grid) {
  setGeometry(left, grid->y(), width, grid->height());
  const auto follow = [this] { Follow(); };
  connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
  // The range changes when rows are added or the grid's size changes, which can move rows without
  // a change of the scroll value.
  connect(grid->verticalScrollBar(), &QScrollBar::rangeChanged, this, follow);
  // The rows in view are known once the grid has laid out its viewport.
  grid->viewport()->installEventFilter(this);
  Follow();
}

QString TRowLetters::LettersInView(const QTableWidget* grid) {
  QStringList letters;
  for (int row = 0; row < grid->rowCount() && row < 10; ++row)
    if (!RowInView(grid, row).isEmpty()) letters << QString(QChar(u'A' + row));
  return letters.join(QLatin1Char(' '));
}

QRect TRowLetters::LetterPlace(int row) const {
  const QRect seen = RowInView(grid_, row);
  if (seen.isEmpty()) return QRect();
  // Label and viewport have separate coordinates, so the point goes from one to the other through
  // the screen's.
  const QPoint top = mapFromGlobal(grid_->viewport()->mapToGlobal(seen.topLeft()));
  return QRect(0, top.y(), width(), seen.height()) & rect();
}

bool TRowLetters::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->viewport() && event->type() == QEvent::Resize) Follow();
  return QLabel::eventFilter(watched, event);
}

void TRowLetters::Follow() {
  setText(LettersInView(grid_));
  // A scroll by a few pixels can leave the same letters in view, hence the same text, yet each
  // must be drawn at a new height.
  update();
}

// QLabel's own painting is not called, so the joined text is never drawn; each letter is drawn at
// its row's place.
void TRowLetters::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  painter.setFont(font());
  for (int row = 0; row < grid_->rowCount() && row < 10; ++row) {
    const QRect place = LetterPlace(row);
    if (!place.isEmpty()) painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter, QString(QChar(u'A' + row)));
  }
}

}  // namespace veltrana
