// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/StringGridRLogic.h"

#include "controls/KeyFilter.h"
#include "controls/NamedFault.h"
#include "controls/NumberText.h"
#include "controls/Stepping.h"

namespace veltrana {

StringGridRLogic::StringGridRLogic(CellGrid& grid) : grid_(grid) {
  settings_.XMin = -1000;
  settings_.XMax = 1000;
  settings_.XDel = 1;
}

float StringGridRLogic::GetCellValue(int column, int row, char32_t separator) {
  const float v = NamingFaults(grid_.CellName(column, row),
                               [&] { return ParseNumber(grid_.CellText(column, row), separator); });
  // The value returned is the one parsed, not the one the new text shows: with F2 = 4, 1.23456 is
  // returned while the cell then holds 1.2346.
  SetCellValue(column, row, v, separator);
  return v;
}

void StringGridRLogic::SetCellValue(int column, int row, float value, char32_t separator) {
  grid_.SetCellText(column, row, FormatNumber(value, settings_.F1, settings_.F2, separator));
}

void StringGridRLogic::RewriteCurrent(float v, char32_t separator) {
  SetCellValue(grid_.CurrentColumn(), grid_.CurrentRow(), v, separator);
}

void StringGridRLogic::MoveToNextCell() {
  const int column = grid_.CurrentColumn();
  const int row = grid_.CurrentRow();
  // Goes down the column, then to the top of the next one; from the last row of the last column it
  // wraps to (0, 0).
  if (row < grid_.RowCount() - 1)
    grid_.SetCurrentCell(column, row + 1);
  else
    grid_.SetCurrentCell(column < grid_.ColumnCount() - 1 ? column + 1 : 0, 0);
}

std::optional<char32_t> StringGridRLogic::TypedCharacter(char32_t ch, char32_t separator) {
  return NamingFaults(grid_.CellName(grid_.CurrentColumn(), grid_.CurrentRow()), [&] { return Typed(ch, separator); });
}

std::optional<char32_t> StringGridRLogic::Typed(char32_t ch, char32_t separator) {
  const std::string text = grid_.CellText(grid_.CurrentColumn(), grid_.CurrentRow());
  // A lone minus counts as 0 here so that a negative number can be typed digit by digit.
  const float v = text == "-" ? 0.0f : ParseNumber(text, separator);
  switch (ClassifyKey(ch)) {
    case TypedKey::Enter:
      // The rewrite must come before the move, since it writes to whichever cell is current; the
      // other way round the value would land in the next cell.
      RewriteCurrent(v, separator);
      MoveToNextCell();
      return ch;
    case TypedKey::Separator:
      return separator;
    case TypedKey::Plain:
      return ch;
    case TypedKey::TimesPi:
      // The product is worked out before the cell is written, so an overflow leaves the text as it
      // was.
      RewriteCurrent(TimesPi(v), separator);
      return std::nullopt;
    case TypedKey::StepUp:
      // A step that would pass XMax is dropped, not cut short: with XMax 1000 and step 1, 999
      // becomes 1000 but 999.5 stays. XMin plays no part here, so -5000 still climbs to -4999.
      if (MayStepUp(v, settings_)) RewriteCurrent(SteppedUp(v, settings_), separator);
      return std::nullopt;
    case TypedKey::StepDown:
      if (MayStepDown(v, settings_)) RewriteCurrent(SteppedDown(v, settings_), separator);
      return std::nullopt;
    case TypedKey::Other:
      break;
  }
  return std::nullopt;
}

}  // namespace veltrana
