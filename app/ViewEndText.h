// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The ends of a view's ranges as the status line tells them.
#include <QString>

#include "core/NumberTypes.h"

namespace veltrana {

// An end of a view's range, with a digit more than its ticks have so that a deep zoom still tells
// its two ends apart, and at least the four decimals of every result; in scientific form where
// the view's axis labels are, by the larger magnitude of its two ends (plot/ViewAxes.h).
QString ViewEnd(Real6 value, const AxisRange& range);

}  // namespace veltrana
