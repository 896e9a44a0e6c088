// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// TStringGridR: the grid of coefficient cells. Cells are parsed and written like TEditR's text
// but never clamped; every typed character, in the grid or in its open cell editor, first reads
// the current cell and then goes through the key hook.
#include <QTableWidget>
#include <cstdint>

#include "controls/StringGridRLogic.h"
#include "controls/QtTypedKeys.h"

namespace veltrana {

class GridCellDelegate;

class TStringGridR : public QTableWidget {
  Q_OBJECT
  Q_PROPERTY(float XMin READ XMin WRITE SetXMin)
  Q_PROPERTY(float XMax READ XMax WRITE SetXMax)
  Q_PROPERTY(float XDel READ XDel WRITE SetXDel)
  Q_PROPERTY(quint8 F1 READ F1 WRITE SetF1)
  Q_PROPERTY(quint8 F2 READ F2 WRITE SetF2)

 public:
  // One column, ten rows, no headers, cells 60 wide and 20 high, all empty and editable;
  // bounds -1000..1000, step 1, F1 = 8, F2 = 4; the current cell is (0, 0).
  explicit TStringGridR(QWidget* owner = nullptr);

  // Empty is 0, otherwise parsed (a lone "-" fails); the cell is rewritten. Throws ConvertError
  // or FloatOverflow, its message starting with the cell's name, and then leaves the cell as it
  // was, made current and selected, and the grid takes the focus when it is seen.
  float GetCellValue(int column, int row);
  void SetCellValue(int column, int row, float value);

  float XMin() const { return logic_.Settings().XMin; }
  float XMax() const { return logic_.Settings().XMax; }
  float XDel() const { return logic_.Settings().XDel; }
  std::uint8_t F1() const { return logic_.Settings().F1; }
  std::uint8_t F2() const { return logic_.Settings().F2; }
  void SetXMin(float v) { logic_.Settings().XMin = v; }
  void SetXMax(float v) { logic_.Settings().XMax = v; }
  void SetXDel(float v) { logic_.Settings().XDel = v; }
  void SetF1(std::uint8_t v) { logic_.Settings().F1 = v; }
  void SetF2(std::uint8_t v) { logic_.Settings().F2 = v; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class GridCellDelegate;

  // A key press in the open cell editor; PassOriginal lets the delegate handle it as usual.
  KeyVerdict EditorKeyPress(QWidget* editor, QKeyEvent* event);
  void ShowFaultyCell(int column, int row);
  // Tab or Shift+Tab in the open cell editor: the focus goes on to the next or previous control.
  void LeaveByTab(bool forward);
  std::optional<char32_t> Hook(char32_t ch);

  class Cells : public CellGrid {
   public:
    explicit Cells(QTableWidget& table) : table_(table) {}
    int ColumnCount() const override { return table_.columnCount(); }
    int RowCount() const override { return table_.rowCount(); }
    int CurrentColumn() const override { return table_.currentColumn(); }
    int CurrentRow() const override { return table_.currentRow(); }
    void SetCurrentCell(int column, int row) override { table_.setCurrentCell(row, column); }
    std::string CellText(int column, int row) const override;
    void SetCellText(int column, int row, const std::string& text) override;
    // The grid's accessible name and the row's header label ("Coefficients B").
    std::string CellName(int column, int row) const override;

   private:
    QTableWidget& table_;
  };

  Cells cells_;
  StringGridRLogic logic_;
  GridCellDelegate* delegate_;
  // Set while a key press the hook has passed is handed to the toolkit, which may open the cell
  // editor and forward the same press to it; the editor must not filter it a second time.
  bool forwarding_ = false;
};

}  // namespace veltrana
