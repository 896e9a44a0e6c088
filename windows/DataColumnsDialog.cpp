// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/DataColumnsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace veltrana {

namespace {
// Asks which columns of a file hold X, Y and the standard deviations and whether the points get
// error bars. The constructor fills the controls from the proposal and Choice reads them back, so
// an untouched dialog gives the proposal again, held to the ranges of the boxes.
constexpr int kMostColumns = 999;
QSpinBox* Column(QWidget* parent, const char* name, int lowest, int value) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  // The range goes in before the value, because a new spin box stops at 99: a proposed column 120
  // set first would be cut to 99.
  box->setRange(lowest, kMostColumns);
  box->setValue(value);
  return box;
}
}  // namespace

TDataColumnsDialog::TDataColumnsDialog(QWidget* parent, const DataChoice& proposal) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Open Data"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  x_ = Column(this, "DataColumnX", 1, proposal.Columns.X);
  y_ = Column(this, "DataColumnY", 1, proposal.Columns.Y);
  // 0 reads as "none": the points carry no standard deviations.
  sigma_ = Column(this, "DataColumnS", 0, proposal.Columns.Sigma);
  // The text replaces the number only at the box's minimum, so it depends on the lowest value
  // staying 0.
  sigma_->setSpecialValueText(QStringLiteral("none"));
  form->addRow(QStringLiteral("Column of &X:"), x_);
  form->addRow(QStringLiteral("Column of &Y:"), y_);
  form->addRow(QStringLiteral("Column of the &standard deviations:"), sigma_);
  bars_ = new QCheckBox(QStringLiteral("Show &error bars"), this);
  bars_->setObjectName(QStringLiteral("DataErrorBars"));
  bars_->setChecked(proposal.ErrorBars);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addLayout(form);
  layout->addWidget(bars_);
  layout->addWidget(buttons);
}

DataChoice TDataColumnsDialog::Choice() const {
  return DataChoice{DataColumns{x_->value(), y_->value(), sigma_->value()}, bars_->isChecked()};
}

}  // namespace veltrana
