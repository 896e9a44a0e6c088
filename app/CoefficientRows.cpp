// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/CoefficientRows.h"

#include <QListWidget>

#include "app/MainWindow.h"
#include "controls/LocaleSeparator.h"
#include "controls/NumberText.h"
#include "controls/StringGridR.h"
#include "core/Errors.h"
#include "functions/CoefficientUse.h"
#include "functions/ListFunctions.h"

namespace veltrana {

namespace {
// Equals 1023: bits 0 to 9 set, one for each row A to J.
constexpr unsigned kAll = (1u << 10) - 1;
}  // namespace

unsigned CoefficientRowsShown(const TForm1& f) {
  const bool surface = f.ActivePage() == Page::XYZ;
  const int row = (surface ? f.ListBox2 : f.ListBox1)->currentRow();
  // Qt gives -1 when the list has no current row.
  if (row < 0) return kAll;
  if (surface) {
    // The formula entry has no catalogue function behind it, so its coefficients come from the
    // compiled program; until a formula has been compiled, all rows are shown.
    if (row == kSurfaceFormulaIndex)
      return f.SurfaceFormulaEntry ? FormulaCoefficientsUsed(f.SurfaceFormulaEntry->Program) : kAll;
    return SurfaceCoefficientsUsed(static_cast<std::uint8_t>(row));
  }
  if (row == kCurveFormulaIndex)
    return f.CurveFormulaEntry ? FormulaCoefficientsUsed(f.CurveFormulaEntry->Program) : kAll;
  // Stays all zero except for row 0, the one function here whose answer is taken from a
  // coefficient's value.
  Coefficients c{};
  if (row == 0) {
    // The degree as the cell holds it now, typed or moved.
    const QTableWidgetItem* a = f.StringGridR1->item(0, 0);
    // A cell without an item counts as an empty one, and so as degree 0.
    const std::string text = a ? a->text().trimmed().toStdString() : std::string();
    try {
      // An empty cell reads as 0, as the grid reads it.
      if (!text.empty()) c[0] = Real6(static_cast<Extended>(ParseNumber(text, LocaleSeparator())));
    } catch (const Error&) {
      return kAll;
    }
  }
  return CurveCoefficientsUsed(static_cast<std::uint8_t>(row), c);
}

}  // namespace veltrana
