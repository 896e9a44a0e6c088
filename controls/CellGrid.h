// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the grid logic needs of its toolkit control: cell texts (UTF-8), the shape and the current
// cell. The current cell's text is the one the open cell editor shows.
#include <string>

namespace veltrana {

class CellGrid {
 public:
  virtual ~CellGrid() = default;
  virtual int ColumnCount() const = 0;
  virtual int RowCount() const = 0;
  virtual int CurrentColumn() const = 0;
  virtual int CurrentRow() const = 0;
  virtual void SetCurrentCell(int column, int row) = 0;
  // A cell outside the grid reads as empty and ignores writes.
  virtual std::string CellText(int column, int row) const = 0;
  virtual void SetCellText(int column, int row, const std::string& text) = 0;
  // The name a message about the cell's text starts with ("Coefficients B"); empty for none.
  virtual std::string CellName(int /*column*/, int /*row*/) const { return {}; }
};

}  // namespace veltrana
