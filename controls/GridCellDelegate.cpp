#include "controls/GridCellDelegate.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>

#include "controls/StringGridR.h"

namespace veltrana {

GridCellDelegate::GridCellDelegate(TStringGridR* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->setAttribute(Qt::WA_InputMethodEnabled, false);
    const QPersistentModelIndex cell(index);
    connect(line, &QLineEdit::textEdited, this, [cell](const QString& text) {
      if (cell.isValid()) const_cast<QAbstractItemModel*>(cell.model())->setData(cell, text, Qt::EditRole);
    });
  }
  return editor;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* line = qobject_cast<QLineEdit*>(editor))
    if (line->text() == index.data(Qt::EditRole).toString()) return;
  QStyledItemDelegate::setEditorData(editor, index);
}

void GridCellDelegate::DeliverUnfiltered(QWidget* editor, QKeyEvent* event) {
  unfiltered_ = true;
  QCoreApplication::sendEvent(editor, event);
  unfiltered_ = false;
}

bool GridCellDelegate::eventFilter(QObject* object, QEvent* event) {
  if (event->type() == QEvent::KeyPress && !unfiltered_ && !grid_->forwarding_) {
    if (auto* editor = qobject_cast<QWidget*>(object))
      if (grid_->EditorKeyPress(editor, static_cast<QKeyEvent*>(event)) == KeyVerdict::Handled) return true;
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace veltrana
