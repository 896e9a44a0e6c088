// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/StringGridRLogic.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "tests/support/FakeControls.h"
#include "core/Errors.h"

namespace veltrana {
namespace {

using test::FakeGrid;

// Checks StringGridRLogic on a FakeGrid held in memory. Grid sends each key to the logic and
// applies what comes back to the cell that was current before the call, since Enter moves on
// during it. A typed key has the current cell read first, so text that is no number, or too large,
// throws before anything changes. Values are not clamped here; the bounds merely hold back the X
// and Z steps. The cells must be declared before the logic, which is built on them.
struct Grid {
  FakeGrid cells;
  StringGridRLogic logic{cells};
  explicit Grid(int columns = 1, int rows = 10) : cells(columns, rows) {}
  void Type(const std::string& keys, char32_t sep) {
    for (char k : keys) {
      std::string& cell = cells.Current();  // the cell typed into before the key moves on
      if (const auto out = logic.TypedCharacter(char32_t(k), sep)) test::Apply(cell, *out);
    }
  }
};

struct GridCase {
  const char* name;
  const char* start;
  const char* keys;
  char32_t sep;
  const char* shown;  // text of row 0
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridTyping : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridTyping, ShowsTheExpectedText) {
  const GridCase& c = GetParam();
  Grid grid;
  grid.cells.cells[0] = c.start;
  grid.Type(c.keys, c.sep);
  EXPECT_EQ(grid.cells.cells[0], c.shown);
}

// A blocked step leaves "999.5" as typed, without reformatting. While typing, a lone minus counts
// as 0, so a digit may follow it and Enter turns it into "0.0000". 1000 times pi is 3141.59265,
// but the nearest float is about 3141.59277, hence "3141,5928".
INSTANTIATE_TEST_SUITE_P(
    Cases, GridTyping,
    ::testing::Values(GridCase{"NoClamping", "", "5000\r", U'.', "5000.0000"},
                      GridCase{"NegativeNoClamping", "", "-5000\r", U',', "-5000,0000"},
                      GridCase{"PointBecomesComma", "", "-7.5\r", U',', "-7,5000"},
                      GridCase{"CommaBecomesPoint", "", "-7,5\r", U'.', "-7.5000"},
                      GridCase{"StepUpBlocked", "999.5", "X", U'.', "999.5"},
                      GridCase{"StepUpToTheBound", "999", "x", U'.', "1000.0000"},
                      GridCase{"StepDownOnEmpty", "", "Z", U'.', "-1.0000"},
                      GridCase{"StepDownBlocked", "-999.5", "z", U'.', "-999.5"},
                      GridCase{"ProductOnEmpty", "", "P", U'.', "0.0000"},
                      GridCase{"ProductNotClamped", "1000", "p", U',', "3141,5928"},
                      GridCase{"LoneMinusThenDigit", "", "-5", U'.', "-5"},
                      GridCase{"EnterOnLoneMinus", "", "-\r", U'.', "0.0000"},
                      GridCase{"EnterOnEmpty", "", "\r", U'.', "0.0000"},
                      GridCase{"OtherCharactersDiscarded", "", "1 +a\t\x1b" "2", U'.', "12"}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(StringGridRLogic, ConstructionSetsTheBounds) {
  FakeGrid cells(1, 10);
  StringGridRLogic logic(cells);
  // The grid starts with a usable range, where EditRLogic starts with both bounds at 0.
  EXPECT_EQ(logic.Settings().XMin, -1000.0f);
  EXPECT_EQ(logic.Settings().XMax, 1000.0f);
  EXPECT_EQ(logic.Settings().XDel, 1.0f);
  EXPECT_EQ(logic.Settings().F1, 8);
  EXPECT_EQ(logic.Settings().F2, 4);
}

TEST(StringGridRLogic, EnterMovesToTheNextCell) {
  struct Move {
    int columns, rows, column, row, toColumn, toRow;
  };
  // Enter goes down the column, then to the top of the next one, and from the last cell back to
  // the first: with two columns (0,9) leads to (1,0) and (1,9) to (0,0). A grid of one cell stays
  // where it is.
  for (const Move m : {Move{1, 10, 0, 0, 0, 1}, Move{1, 10, 0, 9, 0, 0}, Move{2, 10, 0, 9, 1, 0},
                       Move{2, 10, 1, 9, 0, 0}, Move{2, 10, 1, 4, 1, 5}, Move{1, 1, 0, 0, 0, 0}}) {
    Grid grid(m.columns, m.rows);
    grid.cells.SetCurrentCell(m.column, m.row);
    // Enter is handed back to the caller even though the logic has already formatted the cell and
    // moved on.
    EXPECT_EQ(grid.logic.TypedCharacter(13, U'.'), char32_t(13));
    EXPECT_EQ(grid.cells.CellText(m.column, m.row), "0.0000");
    EXPECT_EQ(grid.cells.column, m.toColumn) << m.column << "," << m.row;
    EXPECT_EQ(grid.cells.row, m.toRow) << m.column << "," << m.row;
  }
}

// After "1E" every typed character fails before it takes effect, Backspace included.
TEST(StringGridRLogic, EveryKeyFailsOnTextThatIsNoNumber) {
  for (char key : {'5', '\b', '\r', '-', 'X', 'P', '.', '+'}) {
    Grid grid;
    grid.cells.cells[0] = "1E";
    try {
      // Even '+', which is discarded on a good text, fails here: the cell is read before the key
      // is judged.
      grid.logic.TypedCharacter(char32_t(key), U'.');
      ADD_FAILURE() << "key " << int(key);
    } catch (const ConvertError& e) {
      EXPECT_STREQ(e.what(), "'1E' is not a valid floating point value");
    }
    EXPECT_EQ(grid.cells.cells[0], "1E");
    // A failed Enter must not move on either.
    EXPECT_EQ(grid.cells.row, 0);
  }
}

TEST(StringGridRLogic, FloatOverflowWhenTheCellIsRead) {
  Grid grid;
  grid.cells.cells[0] = "1E50";
  EXPECT_THROW(grid.logic.TypedCharacter(13, U'.'), FloatOverflow);
  EXPECT_THROW(grid.logic.GetCellValue(0, 0, U'.'), FloatOverflow);
  // 3E38 still fits a float, so the read succeeds and it is the product with pi that overflows;
  // the cell keeps its text.
  grid.cells.cells[0] = "3E38";
  EXPECT_THROW(grid.logic.TypedCharacter('P', U'.'), FloatOverflow);
  EXPECT_EQ(grid.cells.cells[0], "3E38");
}

TEST(StringGridRLogic, GetCellValue) {
  Grid grid;
  // Reading has a side effect: the empty cell counts as 0 and is filled with the formatted value.
  EXPECT_EQ(grid.logic.GetCellValue(0, 3, U','), 0.0f);
  EXPECT_EQ(grid.cells.CellText(0, 3), "0,0000");
  grid.cells.cells[4] = "5000";
  EXPECT_EQ(grid.logic.GetCellValue(0, 4, U'.'), 5000.0f);
  EXPECT_EQ(grid.cells.CellText(0, 4), "5000.0000");
  grid.cells.cells[5] = "-";
  // A lone minus passes as 0 while typing, but not when the value is asked for.
  EXPECT_THROW(grid.logic.GetCellValue(0, 5, U'.'), ConvertError);
  EXPECT_EQ(grid.cells.CellText(0, 5), "-");
}

TEST(StringGridRLogic, SetCellValueDoesNotClamp) {
  Grid grid;
  grid.logic.SetCellValue(0, 2, -123456.789f, U',');
  EXPECT_EQ(grid.cells.CellText(0, 2), "-123456,7900");
  // Writing to another cell leaves the current one where it was.
  EXPECT_EQ(grid.cells.row, 0);
}

}  // namespace
}  // namespace veltrana
