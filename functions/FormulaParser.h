// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reads a typed formula and compiles it to a FormulaProgram. A text that does not parse is refused
// with a FormulaError naming the column (counted from 1, in characters) and what was expected.
#include <string>
#include <string_view>

#include "core/Errors.h"
#include "functions/FormulaProgram.h"

namespace veltrana {

// Which letters name variables: X alone for a curve, X and Y for a surface.
enum class FormulaVariables { X, XY };

class FormulaError : public RefusedError {
 public:
  FormulaError(int column, const std::string& expected);
  // A fault told in a message of its own, found at the column.
  FormulaError(const std::string& message, int column);
  int Column() const { return column_; }

 private:
  int column_;
};

// The longest formula text and the deepest nesting of brackets, signs and powers accepted.
constexpr std::size_t kFormulaMaxLength = 1000;
constexpr int kFormulaMaxNesting = 60;

FormulaProgram CompileFormulaText(std::string_view text, FormulaVariables variables);

}  // namespace veltrana
