// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/CoefficientLetters.h"

#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

namespace veltrana {

QString RowLettersCaption(const QString& caption, int firstRow) {
  QString shown;
  for (const QChar c : caption) {
    if (c < QLatin1Char('A') || c > QLatin1Char('J')) {
      shown += c;
      continue;
    }
    const int row = c.unicode() - u'A' + firstRow;
    shown += row < 10 ? QChar(u'A' + row) : QLatin1Char(' ');
  }
  return shown;
}

void FollowVisibleRows(QLabel* label, QTableWidget* grid) {
  const QString caption = label->text();
  const auto follow = [label, grid, caption] {
    const int first = grid->rowAt(0);
    label->setText(RowLettersCaption(caption, first < 0 ? 0 : first));
  };
  QObject::connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, label, follow);
  QObject::connect(grid->verticalScrollBar(), &QScrollBar::rangeChanged, label, follow);
}

}  // namespace veltrana
