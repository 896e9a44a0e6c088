// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/StringGridR.h"

#include <QHeaderView>
#include <QPointer>

#include "controls/CellMargins.h"
#include "controls/GridCellDelegate.h"
#include "controls/KeyFilter.h"
#include "controls/LocaleSeparator.h"

namespace veltrana {

namespace {
bool Inside(const QTableWidget& t, int column, int row) {
  return column >= 0 && row >= 0 && column < t.columnCount() && row < t.rowCount();
}
}  // namespace

std::string TStringGridR::Cells::CellText(int column, int row) const {
  if (!Inside(table_, column, row)) return {};
  const QTableWidgetItem* item = table_.item(row, column);
  return item ? item->text().toStdString() : std::string();
}

void TStringGridR::Cells::SetCellText(int column, int row, const std::string& text) {
  if (!Inside(table_, column, row)) return;
  const QString value = QString::fromStdString(text);
  if (QTableWidgetItem* item = table_.item(row, column))
    item->setText(value);
  else
    table_.setItem(row, column, new QTableWidgetItem(value));
}

std::string TStringGridR::Cells::CellName(int column, int row) const {
  if (!Inside(table_, column, row)) return {};
  QStringList words;
  if (!table_.accessibleName().isEmpty()) words << table_.accessibleName();
  if (const QTableWidgetItem* label = table_.verticalHeaderItem(row); label && !label->text().isEmpty())
    words << label->text();
  return words.join(QLatin1Char(' ')).toStdString();
}

TStringGridR::TStringGridR(QWidget* owner)
    : QTableWidget(10, 1, owner), cells_(*this), logic_(cells_), delegate_(new GridCellDelegate(this)) {
  setItemDelegate(delegate_);
  // A number too wide for its cell is cut at the cell's edge, on its one line (a wrapped text
  // would still end in an ellipsis); the cell's tooltip shows it whole.
  setTextElideMode(Qt::ElideNone);
  setWordWrap(false);
  UseClassicCellMargins(this);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setDefaultSectionSize(60);
  verticalHeader()->setDefaultSectionSize(20);
  for (int row = 0; row < rowCount(); ++row) setItem(row, 0, new QTableWidgetItem());
  // Tab and Shift+Tab leave the grid as they leave any other control; the arrows move between cells.
  setTabKeyNavigation(false);
  setCurrentCell(0, 0);
}

float TStringGridR::GetCellValue(int column, int row) {
  try {
    return logic_.GetCellValue(column, row, LocaleSeparator());
  } catch (...) {
    ShowFaultyCell(column, row);
    throw;
  }
}

void TStringGridR::ShowFaultyCell(int column, int row) {
  // Only a grid the user can see; one on a page not shown stays as it is.
  if (!isVisible() || column < 0 || row < 0 || column >= columnCount() || row >= rowCount()) return;
  setCurrentCell(row, column);
  setFocus(Qt::OtherFocusReason);
}

void TStringGridR::SetCellValue(int column, int row, float value) {
  logic_.SetCellValue(column, row, value, LocaleSeparator());
}

std::optional<char32_t> TStringGridR::Hook(char32_t ch) { return logic_.TypedCharacter(ch, LocaleSeparator()); }

void TStringGridR::keyPressEvent(QKeyEvent* event) {
  const auto deliver = [this](QKeyEvent* e) {
    forwarding_ = true;
    QTableWidget::keyPressEvent(e);
    forwarding_ = false;
  };
  // Cut, Paste and Select All act on the cell's text in its editor, opened with that text selected,
  // as the editor's own menu would; Copy of a closed cell is the view's own.
  if (IsClipboardKey(*event) && !event->matches(QKeySequence::Copy) && state() != EditingState) {
    forwarding_ = true;
    const bool opened = edit(currentIndex(), AnyKeyPressed, event);
    forwarding_ = false;
    if (opened) {
      event->accept();
      return;
    }
  }
  if (FilterKeyPress(this, event, [this](char32_t ch) { return Hook(ch); }, deliver) == KeyVerdict::PassOriginal)
    deliver(event);
}

void TStringGridR::LeaveByTab(bool forward) { focusNextPrevChild(forward); }

KeyVerdict TStringGridR::EditorKeyPress(QWidget* editor, QKeyEvent* event) {
  const auto deliver = [this, editor](QKeyEvent* e) { delegate_->DeliverUnfiltered(editor, e); };
  QPointer<QWidget> alive(editor);
  const KeyVerdict verdict = FilterKeyPress(editor, event, [this](char32_t ch) { return Hook(ch); }, deliver);
  // Enter has moved the current cell, which closed the editor: there is nothing left to close.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (verdict == KeyVerdict::PassOriginal && enter && (!alive || state() != EditingState)) {
    event->accept();
    return KeyVerdict::Handled;
  }
  return verdict;
}

}  // namespace veltrana
