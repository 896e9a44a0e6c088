// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The line edit under the edit box and the grid's cell editor: text pasted by key, by the context
// menu or by the middle button, or dropped on it, passes the filter typing passes (see
// PastedCharacters), so that no text gets in that could not be typed, and of several lines only
// the first comes in.
#include <QLineEdit>

namespace veltrana {

class NumberLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit NumberLineEdit(QWidget* parent = nullptr);

  // Inserts the filtered text in place of the selection, as a paste does; nothing when nothing
  // of the text passes the filter, or when CheckInsertion refuses what the line would then hold
  // (the refusal is reported as any error is).
  void InsertFiltered(const QString& text);

 protected:
  // Called with the whole text a paste or a drop would leave; throws to keep it out.
  virtual void CheckInsertion(const QString& /*text*/) const {}

  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

}  // namespace veltrana
