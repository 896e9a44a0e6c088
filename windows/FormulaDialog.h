// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The small dialog a formula is typed into: a prompt, the formula's text and OK and Cancel. It
// opens with the caret where it is told, so that a formula refused can be mended where it failed.
#include <QDialog>

class QLineEdit;

namespace veltrana {

class TFormulaDialog : public QDialog {
  Q_OBJECT

 public:
  // caretColumn counts characters from 1; 0 puts the caret at the end of the text.
  TFormulaDialog(QWidget* parent, const QString& prompt, const QString& text, int caretColumn);

  QString Text() const;
  QLineEdit* Edit() const { return edit_; }

 public:
  void setVisible(bool visible) override;

 private:
  QLineEdit* edit_;
  int caret_ = 0;
};

// The position in the text (in UTF-16 units, as a line edit counts) before character `column`,
// counted from 1; past the end or 0 is the end.
int CaretPosition(const QString& text, int column);

}  // namespace veltrana
