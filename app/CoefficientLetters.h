// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The letters beside a coefficient grid: each row in view, also one the grid's edge cuts, has its
// letter A to J level with it, and the letters follow the rows when the grid scrolls.
#include <QLabel>
#include <QString>

class QTableWidget;

namespace veltrana {

class TRowLetters : public QLabel {
 public:
  // Stands left of the grid at `left`, as wide as given and as high as the grid.
  TRowLetters(QWidget* parent, QTableWidget* grid, int left, int width);

  // Where the letter of a row is drawn, in the label's pixels: level with the part of the row in
  // view; empty for a row out of view.
  QRect LetterPlace(int row) const;
  // The letters of the rows in view, top to bottom, one blank between them ("A B").
  static QString LettersInView(const QTableWidget* grid);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Follow();

  QTableWidget* grid_;
};

}  // namespace veltrana
