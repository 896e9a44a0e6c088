// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Shared value types: axis and sampling ranges and the ten coefficients of a function.
#include <array>

#include "core/Real6.h"

namespace veltrana {

// Min and Max of an axis, Del the interval between its ticks.
struct AxisRange {
  Real6 Min, Max, Del;
};
// Min the first sampled value, Max the last to be reached, Del the sampling step.
struct SampleRange {
  Real6 Min, Max, Del;
};
// Element 0 is A, 1 is B, 2 is C, 3 is D; 4..9 only the polynomial reads.
using Coefficients = std::array<Real6, 10>;

// The page of the main window a file belongs to: one variable or two.
enum class Page { XY, XYZ };

}  // namespace veltrana
