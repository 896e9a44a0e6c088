// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/CoefficientsWindow.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <initializer_list>
#include <limits>

#include "controls/EditR.h"
#include "controls/ErrorReporter.h"
#include "controls/LocaleSeparator.h"
#include "controls/NumberText.h"
#include "core/Errors.h"
#include "windows/WindowFont.h"

namespace veltrana {

namespace {

// The grid shows its values with these; every position of a slider is a number the cell shows.
constexpr int kF1 = 8, kF2 = 4;
// The end boxes take the whole finite float range. The lower bound is -kLargest because
// numeric_limits<float>::min() is the smallest positive normal number.
constexpr float kLargest = std::numeric_limits<float>::max();

// Rows count from 0 but object names from 1: "Low" for row 0 is named Low1.
TEditR* NumberBox(QWidget* parent, const char* name, int row, float xMin, float xMax) {
  auto* box = new TEditR(parent);
  box->setObjectName(QString::fromLatin1(name) + QString::number(row + 1));
  box->setFixedSize(65, 21);
  box->SetXMin(xMin);
  box->SetXMax(xMax);
  box->SetXDel(1);
  box->SetF1(kF1);
  box->SetF2(kF2);
  return box;
}

}  // namespace

TCoefficientsWindow::TCoefficientsWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormCoefficients"));
  setWindowTitle(QStringLiteral("Coefficients"));
  setFont(WindowFont(11));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 8, 8, 8);
  FunctionLabel = new QLabel(this);
  FunctionLabel->setObjectName(QStringLiteral("FunctionLabel"));
  outer->addWidget(FunctionLabel);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  outer->addLayout(grid);
  const auto heading = [&](const QString& text, int column) {
    auto* label = new QLabel(text, this);
    grid->addWidget(label, 0, column, Qt::AlignHCenter);
  };
  heading(QStringLiteral("Value"), 1);
  heading(QStringLiteral("Low"), 2);
  heading(QStringLiteral("High"), 4);
  for (int row = 0; row < kRows; ++row) {
    BuildRow(row);
    const Row& r = rows_[row];
    grid->addWidget(r.Letter, row + 1, 0);
    grid->addWidget(r.Number, row + 1, 1);
    grid->addWidget(r.Low, row + 1, 2);
    grid->addWidget(r.Slider, row + 1, 3);
    grid->addWidget(r.High, row + 1, 4);
    ShowRow(row);
  }
  grid->setColumnStretch(3, 1);
  // Exactly as large as its rows need, once the face is known.
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

// The connections capture the row index and look the row up again when they fire, so they see its
// current value and ends.
void TCoefficientsWindow::BuildRow(int row) {
  Row& r = rows_[row];
  const QString letter(QChar(u'A' + row));
  r.Letter = new QLabel(letter, this);
  r.Number = NumberBox(this, "Value", row, r.ends.Low, r.ends.High);
  // Made in the order of their places, which is the order Tab visits them.
  r.Low = NumberBox(this, "Low", row, -kLargest, kLargest);
  r.Slider = new TCoefficientSlider(this);
  r.Slider->setObjectName(QStringLiteral("Slider") + QString::number(row + 1));
  r.Slider->setSingleStep(1);
  r.Slider->setPageStep(kSliderSteps / 20);
  r.Slider->setMinimumWidth(200);
  r.High = NumberBox(this, "High", row, -kLargest, kLargest);
  r.Slider->setAccessibleName(letter);
  r.Number->setAccessibleName(letter + QStringLiteral(" value"));
  r.Low->setAccessibleName(letter + QStringLiteral(" low end"));
  r.High->setAccessibleName(letter + QStringLiteral(" high end"));
  r.Letter->setBuddy(r.Number);
  // valueChanged also fires when code calls setValue, so ShowRow and NumberEntered block the
  // slider's signals around that call.
  connect(r.Slider, &QSlider::valueChanged, this, [this, row](int position) { SliderMoved(row, position); });
  connect(r.Slider, &QSlider::sliderReleased, this, [this, row] { emit ValueReleased(row, rows_[row].value); });
  connect(r.Number, &QLineEdit::returnPressed, this, [this, row] { NumberEntered(row); });
  connect(r.Low, &QLineEdit::returnPressed, this, [this, row] { EndsEntered(row); });
  connect(r.High, &QLineEdit::returnPressed, this, [this, row] { EndsEntered(row); });
}

void TCoefficientsWindow::ShowFunction(const QString& name) { FunctionLabel->setText(name); }

// Nothing is redrawn here; each row takes default ends at its next ShowValue.
void TCoefficientsWindow::ResetEnds() {
  for (Row& r : rows_) r.fresh = true;
}

void TCoefficientsWindow::ShowValue(int row, float value) {
  Row& r = rows_[row];
  // Ends the user typed survive as long as the value lies between them, the ends included. The
  // negated test also counts a NaN as outside.
  if (r.fresh || !(r.ends.Low <= value && value <= r.ends.High)) r.ends = DefaultSliderEnds(value, kF1, kF2);
  r.fresh = false;
  r.value = value;
  ShowRow(row);
}

void TCoefficientsWindow::ShowRow(int row) {
  Row& r = rows_[row];
  r.Low->SetXVal(r.ends.Low);
  r.High->SetXVal(r.ends.High);
  // The number box clamps to these limits when it is read, so they have to follow every change of
  // the ends.
  r.Number->SetXMin(r.ends.Low);
  r.Number->SetXMax(r.ends.High);
  // The box shows the value as it is, even where it lies beyond ends typed since.
  r.Number->setText(QString::fromStdString(FormatNumber(r.value, kF1, kF2, LocaleSeparator())));
  // Unblocked, setValue would run SliderMoved, which replaces the value with the number of that
  // slider position and reports a move nobody made.
  const QSignalBlocker quiet(r.Slider);
  r.Slider->setValue(SliderPosition(r.ends, r.value));
  r.Slider->SetReading(r.value, r.ends, r.Number->text());
}

void TCoefficientsWindow::ShowRows(unsigned rows) {
  // Keeps the lowest kRows bits, one per row with bit 0 for row A; higher bits are dropped. With 3
  // rows the mask would be binary 111.
  shown_ = rows & ((1u << kRows) - 1);
  for (int row = 0; row < kRows; ++row) {
    const Row& r = rows_[row];
    const bool shown = RowShown(row);
    // The element type is spelled out because the pointers are of different widget classes and it
    // could not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{r.Letter, r.Number, r.Low, r.Slider, r.High}) w->setVisible(shown);
  }
}

// Each step of a drag emits ValueMoved; ValueReleased comes separately when the slider is let go
// and carries the value stored here.
void TCoefficientsWindow::SliderMoved(int row, int position) {
  Row& r = rows_[row];
  r.value = SliderValue(r.ends, position, kF1, kF2);
  r.Number->SetXVal(r.value);
  // Comes after SetXVal so that the reading's text is the one the box now shows.
  r.Slider->SetReading(r.value, r.ends, r.Number->text());
  emit ValueMoved(row, r.value);
}

// If reading the box throws, the value and the slider stay as they were and no signal is sent.
void TCoefficientsWindow::NumberEntered(int row) {
  Guarded([&] {
    Row& r = rows_[row];
    // Read as the box reads it: clamped to the row's ends.
    r.value = r.Number->GetXVal();
    {
      // The inner block ends the blocking before ValueMoved is emitted. The typed number is kept
      // as it is, not rounded to a slider position.
      const QSignalBlocker quiet(r.Slider);
      r.Slider->setValue(SliderPosition(r.ends, r.value));
    }
    r.Slider->SetReading(r.value, r.ends, r.Number->text());
    emit ValueMoved(row, r.value);
  });
}

// Enter in either box reads both, so a new low end is judged against the high end as it stands in
// its box.
void TCoefficientsWindow::EndsEntered(int row) {
  Row& r = rows_[row];
  Guarded([&] {
    const SliderEnds typed{r.Low->GetXVal(), r.High->GetXVal()};
    if (!UsableEnds(typed)) {
      // The boxes go back to the ends in force before the throw, which skips everything after it;
      // r.ends has not been touched.
      const SliderEnds kept = r.ends;
      r.Low->SetXVal(kept.Low);
      r.High->SetXVal(kept.High);
      throw RefusedError("The low end must lie below the high end");
    }
    // The value stays where it is; the slider shows it against the new ends.
    r.ends = typed;
    // No ValueMoved, as the value is the same. With value 2 and new ends 3 and 5 the box goes on
    // showing 2, but Enter in it then reads 3.
    ShowRow(row);
  });
}

// Escape only hides the window. QDialog's own handling would call reject() and emit its finished
// signals; other keys, and Escape with a modifier, still go there.
void TCoefficientsWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    hide();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace veltrana
