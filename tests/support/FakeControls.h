// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// In-memory stand-ins for the toolkit controls, with typing that appends what the hook passes.
#include <optional>
#include <string>
#include <vector>

#include "controls/CellGrid.h"
#include "controls/NumberText.h"
#include "controls/TextHolder.h"

namespace veltrana::test {

struct FakeBox : TextHolder {
  std::string text = "0";
  std::string name;
  std::string Text() const override { return text; }
  void SetText(const std::string& t) override { text = t; }
  std::string Name() const override { return name; }
};

struct FakeGrid : CellGrid {
  FakeGrid(int columnCount, int rowCount)
      : columns(columnCount), rows(rowCount), cells(static_cast<std::size_t>(columnCount * rowCount)) {}
  int columns, rows, column = 0, row = 0;
  std::vector<std::string> cells;
  // Each cell's name, column by column as the texts; empty ones name no cell.
  std::vector<std::string> names;
  int ColumnCount() const override { return columns; }
  int RowCount() const override { return rows; }
  int CurrentColumn() const override { return column; }
  int CurrentRow() const override { return row; }
  void SetCurrentCell(int c, int r) override { column = c, row = r; }
  std::string CellText(int c, int r) const override { return cells[c * rows + r]; }
  void SetCellText(int c, int r, const std::string& t) override { cells[c * rows + r] = t; }
  std::string CellName(int c, int r) const override {
    const auto i = static_cast<std::size_t>(c * rows + r);
    return i < names.size() ? names[i] : std::string();
  }
  std::string& Current() { return cells[column * rows + row]; }
};

// What a line edit does with a character the hook let through (Enter inserts nothing).
inline void Apply(std::string& text, char32_t ch) {
  if (ch == 8) {
    if (!text.empty()) text.pop_back();
  } else if (ch != 13) {
    text += Utf8(ch);
  }
}

}  // namespace veltrana::test
