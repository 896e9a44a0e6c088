// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/LiveCoefficients.h"

#include <QLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QScreen>
#include <algorithm>

#include "app/CoefficientRows.h"
#include "app/MainWindow.h"
#include "app/MainWindowPages.h"
#include "controls/LocaleSeparator.h"
#include "controls/NumberText.h"
#include "controls/StringGridR.h"
#include "core/Errors.h"
#include "windows/CoefficientsWindow.h"
#include "windows/WindowPlacement.h"

namespace veltrana {

namespace {
// Between the picture and the right column.
constexpr int kColumnGap = 8;
}  // namespace

LiveCoefficients::LiveCoefficients(TForm1& form) : QObject(&form), form_(form) {
  timer_.setSingleShot(true);
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &LiveCoefficients::Draw);
  // The other page's rows are another function's coefficients: their ends start afresh.
  connect(form_.PageControl1, &TPageControl::currentChanged, this, [this] {
    if (window_) window_->ResetEnds();
    Bind();
  });
  for (QListWidget* list : {form_.ListBox1, form_.ListBox2}) {
    connect(list, &QListWidget::currentRowChanged, this, [this] { ShowName(); });
    // A formula typed again into the entry already chosen.
    connect(list, &QListWidget::itemChanged, this, [this] { ShowName(); });
  }
  for (TStringGridR* grid : {form_.StringGridR1, form_.StringGridR2})
    connect(grid, &QTableWidget::cellChanged, this, [this, grid](int row, int column) {
      if (grid == Grid()) CellChanged(row, column);
    });
}

// The window goes with what binds it to the grids.
LiveCoefficients::~LiveCoefficients() { delete window_; }

TStringGridR* LiveCoefficients::Grid() const {
  return form_.ActivePage() == Page::XYZ ? form_.StringGridR2 : form_.StringGridR1;
}

void LiveCoefficients::Open() {
  if (!window_) {
    window_ = new TCoefficientsWindow(&form_);
    connect(window_, &TCoefficientsWindow::ValueMoved, this, &LiveCoefficients::Moved);
    connect(window_, &TCoefficientsWindow::ValueReleased, this, &LiveCoefficients::Released);
    // Ctrl+Z and Ctrl+Shift+Z take back and redo the slider's diagrams from the window too.
    if (form_.Undo1) window_->addActions({form_.Undo1, form_.Redo1});
  }
  if (!window_->isVisible()) {
    window_->ResetEnds();
    Bind();
    // Its size from its rows before the place is worked out from it.
    window_->layout()->activate();
    window_->adjustSize();
    PlaceBesideForm();
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void LiveCoefficients::PlaceBesideForm() {
  PlaceWindow(window_, [this](const QSize& outer) {
    const QRect form = OuterFrame(&form_);
    const QRect area = form_.screen() ? form_.screen()->availableGeometry() : QRect();
    // The right column (the Value point, the buttons, the ranges) stays in sight.
    const int keepClear = form_.GroupBox2->mapToGlobal(QPoint(0, 0)).x() - kColumnGap - form.left();
    return PlaceBeside(form, outer, area, keepClear);
  });
}

void LiveCoefficients::ShowName() {
  if (!window_) return;
  const QListWidget* list = form_.ActivePage() == Page::XYZ ? form_.ListBox2 : form_.ListBox1;
  const QListWidgetItem* item = list->currentItem();
  window_->ShowFunction(item ? item->text().trimmed() : QString());
  window_->ShowRows(CoefficientRowsShown(form_));
}

void LiveCoefficients::Bind() {
  if (!window_) return;
  ShowName();
  for (int row = 0; row < TCoefficientsWindow::kRows; ++row) CellChanged(row, 0);
}

void LiveCoefficients::CellChanged(int row, int column) {
  if (!window_ || writing_ || column != 0 || row < 0 || row >= TCoefficientsWindow::kRows) return;
  const QTableWidgetItem* item = Grid()->item(row, 0);
  const std::string text = item ? item->text().toStdString() : std::string();
  // The polynomial's degree decides how many rows it reads.
  if (row == 0) window_->ShowRows(CoefficientRowsShown(form_));
  try {
    window_->ShowValue(row, ParseNumber(text, LocaleSeparator()));
  } catch (const Error&) {
    // A cell being typed that is not a number yet: the slider stays where it was.
  }
}

void LiveCoefficients::Moved(int row, float value) {
  writing_ = true;
  Grid()->SetCellValue(0, row, value);
  writing_ = false;
  if (row == 0) window_->ShowRows(CoefficientRowsShown(form_));
  Ask();
}

void LiveCoefficients::Released(int row, float value) {
  // The slider's own value stays in the cell, whatever was typed there while it was held.
  const QTableWidgetItem* item = Grid()->item(row, 0);
  const QString shown = QString::fromStdString(FormatNumber(value, Grid()->F1(), Grid()->F2(), LocaleSeparator()));
  if (!item || item->text() != shown) Moved(row, value);
}

void LiveCoefficients::Ask() {
  if (drawing_)
    again_ = true;
  else if (!timer_.isActive())
    timer_.start();
}

void LiveCoefficients::Draw() {
  drawing_ = true;
  form_.CoefficientsMoved();
  drawing_ = false;
  ++redraws_;
  if (again_) {
    again_ = false;
    timer_.start();
  }
}

}  // namespace veltrana
