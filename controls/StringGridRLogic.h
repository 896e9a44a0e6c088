// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The real-number grid without its toolkit. Unlike the edit box it never clamps: the bounds only
// limit the letter-key steps. Every typed character first reads the current cell.
#include <optional>

#include "controls/CellGrid.h"
#include "controls/RealSettings.h"

namespace veltrana {

class StringGridRLogic {
 public:
  // The grid starts with bounds -1000..1000, step 1, F1 = 8 and F2 = 4.
  explicit StringGridRLogic(CellGrid& grid);

  RealSettings& Settings() { return settings_; }
  const RealSettings& Settings() const { return settings_; }

  // Empty is 0, anything else is parsed (a lone "-" fails); the cell is rewritten and the value
  // returned. Throws ConvertError or FloatOverflow, leaving the cell as it was; the message
  // starts with the cell's name.
  float GetCellValue(int column, int row, char32_t separator);
  void SetCellValue(int column, int row, float value, char32_t separator);

  // The key hook: the current cell is read first (empty or "-" is 0), so a cell that holds no
  // number makes every character throw before it takes effect. Returns the character to pass on,
  // or nothing when it is discarded.
  std::optional<char32_t> TypedCharacter(char32_t ch, char32_t separator);

 private:
  std::optional<char32_t> Typed(char32_t ch, char32_t separator);
  void RewriteCurrent(float v, char32_t separator);
  void MoveToNextCell();

  CellGrid& grid_;
  RealSettings settings_;
};

}  // namespace veltrana
