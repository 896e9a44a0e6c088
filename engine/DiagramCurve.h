// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One curve of a diagram of page XY: a curve list entry (the typed formula among them) with the
// coefficients it was added with, or its first or second derivative with the step it was added with.
#include <cstdint>
#include <memory>

#include "core/NumberTypes.h"
#include "functions/Formula.h"

namespace veltrana {

struct DiagramCurve {
  std::uint8_t Index = 0;                       // position in the curve list
  std::shared_ptr<const Formula> TypedFormula;  // for the formula's position in the list
  Coefficients C{};
  std::uint8_t Derivative = 0;  // 0 the function, 1 its first, 2 its second derivative
  Real6 H;                      // the derivative's step
};

}  // namespace veltrana
