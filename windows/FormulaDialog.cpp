// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/FormulaDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace veltrana {

int CaretPosition(const QString& text, int column) {
  if (column <= 0) return static_cast<int>(text.size());
  qsizetype pos = 0;
  for (int c = 1; c < column && pos < text.size(); ++c)
    pos += text.at(pos).isHighSurrogate() && pos + 1 < text.size() ? 2 : 1;
  return static_cast<int>(pos);
}

TFormulaDialog::TFormulaDialog(QWidget* parent, const QString& prompt, const QString& text, int caretColumn)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Formula"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(prompt, this);
  edit_ = new QLineEdit(text, this);
  edit_->setObjectName(QStringLiteral("FormulaEdit"));
  edit_->setMinimumWidth(320);
  label->setBuddy(edit_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(label);
  layout->addWidget(edit_);
  layout->addWidget(buttons);
  caret_ = CaretPosition(text, caretColumn);
  edit_->setCursorPosition(caret_);
  edit_->setFocus();
}

QString TFormulaDialog::Text() const { return edit_->text(); }

void TFormulaDialog::setVisible(bool visible) {
  QDialog::setVisible(visible);
  // A dialog shown gives its first field the focus as the Tab key would, which selects the whole
  // text: the caret goes back to where it was asked for.
  if (visible) {
    edit_->deselect();
    edit_->setCursorPosition(caret_);
  }
}

}  // namespace veltrana
