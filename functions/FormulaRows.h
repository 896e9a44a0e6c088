// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A typed surface evaluated a row at a time. The formula is split at its top-level +, - and *
// into parts that read only X, only Y or neither; each part is evaluated once per row, once per
// column or once in all, and the parts are joined at every sample by the same operations in the
// same order, so every value is the extended number the whole formula gives, and every byte the
// same. A sample where a part or a join fails is left to the formula itself, which raises the
// failure as it would; a part's domain fault makes the sample 0 where the formula meets it first.
#include <memory>

#include "core/NumberTypes.h"
#include "functions/Formula.h"
#include "functions/SurfaceRows.h"

namespace veltrana {

// The row form of the formula with the coefficients c, or none for a formula that does not split
// into such parts (X and Y meet inside a function, a quotient or a power).
std::unique_ptr<SurfaceRows> FormulaRowsOf(std::shared_ptr<const Formula> formula, const Coefficients& c);

}  // namespace veltrana
