// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The area the last Area command found, as the diagram shows it until the next diagram: the curve
// function it was taken of, the interval and the colour of the tint.
#include <cstdint>
#include <memory>

#include "core/NumberTypes.h"
#include "functions/Formula.h"
#include "plot/Surface.h"

namespace veltrana {

struct AreaShading {
  std::uint8_t Index = 0;                       // position in the curve list
  std::shared_ptr<const Formula> TypedFormula;  // for the formula's position in the list
  Coefficients C{};
  Real6 From, To;
  Color Colour = 0;  // the curve's colour; the fill is a light tint of it
};

}  // namespace veltrana
