// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The live coefficients window: for each coefficient A to J a slider between its own low and high
// end, with a box for the number it stands at. Moving a slider, or typing a number and Enter,
// reports the coefficient's new value; what the value is written into is the main window's
// business. The window keeps the ends it was given while it lives.
#include <QString>
#include <QDialog>
#include <array>

#include "controls/SliderScale.h"
#include "windows/CoefficientSlider.h"

class QLabel;

namespace veltrana {

class TEditR;

class TCoefficientsWindow : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kRows = 10;

  // A dialog of its own over parent, kept above it and hidden; every row at 0 on -10 to 10.
  explicit TCoefficientsWindow(QWidget* parent = nullptr);

  // The name of the function whose coefficients the rows hold.
  void ShowFunction(const QString& name);
  // A value from outside (the grid): the slider goes to it and the box shows it. A value beyond
  // the row's ends, or the first value shown after ResetEnds, also sets the ends around it.
  void ShowValue(int row, float value);
  // The next ShowValue of every row gives it the default ends around its value.
  void ResetEnds();
  // Shows the rows of the coefficients the function reads (bit i for row i) and hides the others.
  void ShowRows(unsigned rows);
  bool RowShown(int row) const { return (shown_ >> row) & 1u; }

  float Value(int row) const { return rows_[row].value; }
  SliderEnds Ends(int row) const { return rows_[row].ends; }

  struct Row {
    QLabel* Letter = nullptr;
    TEditR* Number = nullptr;  // the value
    TEditR* Low = nullptr;
    TCoefficientSlider* Slider = nullptr;
    TEditR* High = nullptr;
    SliderEnds ends;
    float value = 0;
    bool fresh = true;  // the ends are still to be set from the next value shown
  };
  const Row& Controls(int row) const { return rows_[row]; }
  QLabel* FunctionLabel = nullptr;

 signals:
  // A slider moved (by the mouse or the keyboard) or a number was entered.
  void ValueMoved(int row, float value);
  // The mouse let go of a slider, which stands at value.
  void ValueReleased(int row, float value);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildRow(int row);
  void SliderMoved(int row, int position);
  void NumberEntered(int row);
  void EndsEntered(int row);
  // Shows the row's ends and value in its boxes and puts the slider at the value, silently.
  void ShowRow(int row);

  std::array<Row, kRows> rows_;
  unsigned shown_ = (1u << kRows) - 1;
};

}  // namespace veltrana
