// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The cell editor of TStringGridR. Its text is copied into the cell on every edit, so the cell
// and the open editor always hold the same text, and its key presses reach the grid's key hook
// before the delegate's own handling of Enter and Escape; Tab and Shift+Tab close it and leave
// the grid; Escape gives the cell back the text it had when the editor opened. Pasted text passes
// the typing filter (NumberLineEdit). A cell whose text is cut at its edge shows the whole text in
// its tooltip.
#include <QStyledItemDelegate>

namespace veltrana {

class TStringGridR;

class GridCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit GridCellDelegate(TStringGridR* grid);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Leaves an editor alone that already shows the cell's text, keeping its cursor where it is.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;

  // The tooltip of a cell is its whole text, and only when the text is cut at the cell's edge.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
  bool TextIsCut(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  // Delivers a key press to the editor past the grid's key hook.
  void DeliverUnfiltered(QWidget* editor, QKeyEvent* event);

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  TStringGridR* grid_;
  bool unfiltered_ = false;
};

}  // namespace veltrana
