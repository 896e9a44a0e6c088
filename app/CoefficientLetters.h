// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The letters beside a coefficient grid name the rows in view: once the grid scrolls, its label
// shows the letters of the rows beside it, in the same place and size.
#include <QString>

class QLabel;
class QTableWidget;

namespace veltrana {

// The caption with each coefficient letter A to J moved on by firstRow rows ("A  B" with 2 gives
// "C  D"); a letter that would pass J is left out.
QString RowLettersCaption(const QString& caption, int firstRow);

// Keeps the label's caption, made for the grid's first rows, following the first row in view.
void FollowVisibleRows(QLabel* label, QTableWidget* grid);

}  // namespace veltrana
