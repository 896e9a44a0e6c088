// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/GridCellDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QToolTip>

#include "controls/NumberLineEdit.h"
#include "controls/StringGridR.h"

namespace veltrana {

namespace {
// The open cell's editor, which remembers the text the cell had when editing began: the cell
// follows every edit, so Escape has to put that text back.
class CellEditor : public NumberLineEdit {
 public:
  CellEditor(QWidget* parent, const QModelIndex& cell)
      : NumberLineEdit(parent), Cell(cell), Original(cell.data(Qt::EditRole)) {}
  const QPersistentModelIndex Cell;
  const QVariant Original;
};
}  // namespace

// Creates and serves the line editor of a grid cell. Each edit goes straight from the editor to
// the model, and setEditorData stops the echo that comes back. Key presses run through
// eventFilter, which takes Tab first, then asks the grid's EditorKeyPress, then falls back to the
// base class. The grid may answer through DeliverUnfiltered, whose flag keeps the replacement from
// being filtered again.
GridCellDelegate::GridCellDelegate(TStringGridR* grid) : QStyledItemDelegate(grid), grid_(grid) {}

// The editor is the number line edit, so that text pasted into a cell passes the typing filter.
QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  auto* line = new CellEditor(parent, index);
  line->setFrame(line->style()->styleHint(QStyle::SH_ItemView_DrawDelegateFrame, nullptr, line));
  line->setAttribute(Qt::WA_InputMethodEnabled, false);
  const QPersistentModelIndex cell(index);
  connect(line, &QLineEdit::textEdited, this, [cell](const QString& text) {
    if (cell.isValid()) const_cast<QAbstractItemModel*>(cell.model())->setData(cell, text, Qt::EditRole);
  });
  return line;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  // Each keystroke changes the model, and the view answers that change by calling here with the
  // text the editor already has.
  if (auto* line = qobject_cast<QLineEdit*>(editor))
    if (line->text() == index.data(Qt::EditRole).toString()) return;
  QStyledItemDelegate::setEditorData(editor, index);
}

bool GridCellDelegate::TextIsCut(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem cell(option);
  initStyleOption(&cell, index);
  const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
  // The style draws the text this far from either edge of the cell.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
  // The margin counts on both sides: with a margin of 3, a cell 60 wide cuts text wider than 54.
  return cell.fontMetrics.horizontalAdvance(cell.text) > cell.rect.width() - 2 * margin;
}

bool GridCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
  if (index.isValid() && TextIsCut(option, index))
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view, option.rect);
  else
    QToolTip::hideText();
  return true;
}

void GridCellDelegate::DeliverUnfiltered(QWidget* editor, QKeyEvent* event) {
  // sendEvent runs the event filters before it returns, so the flag covers exactly this one press.
  unfiltered_ = true;
  QCoreApplication::sendEvent(editor, event);
  unfiltered_ = false;
}

bool GridCellDelegate::eventFilter(QObject* object, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier;
    const bool backTab = key->key() == Qt::Key_Backtab && (key->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier;
    auto* editor = qobject_cast<QWidget*>(object);
    // Escape gives the cell back the text it had when editing began, cut or typed over since.
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier)
      if (auto* cellEditor = dynamic_cast<CellEditor*>(editor); cellEditor && cellEditor->Cell.isValid())
        const_cast<QAbstractItemModel*>(cellEditor->Cell.model())
            ->setData(cellEditor->Cell, cellEditor->Original, Qt::EditRole);
    if ((tab || backTab) && editor) {
      // The text is kept, the editor closed where it is, and the focus leaves the grid.
      emit commitData(editor);
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      grid_->LeaveByTab(tab);
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && !unfiltered_ && !grid_->forwarding_) {
    if (auto* editor = qobject_cast<QWidget*>(object))
      if (grid_->EditorKeyPress(editor, static_cast<QKeyEvent*>(event)) == KeyVerdict::Handled) return true;
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace veltrana
