// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The curve plot: the one or more curves Y(X) of a one-variable sample file, one colour each.
#include <array>
#include <string>

#include "core/NumberTypes.h"
#include "plot/Pane.h"
#include "plot/Surface.h"
#include "samplefile/SampleHeader.h"

namespace veltrana {

// Pen colours of curves 0 to 9.
extern const std::array<Color, 10> CurveColors;

// Draws the file's curves over the 2-D system drawn with the same pane and ranges; linking joins
// the drawn samples of each curve into a polyline, otherwise each is a single pixel. Returns the
// file's header, so that what is drawn beside the curves (the legend) needs no second read.
// With `across` (a view) a linked curve whose two samples stand on either side of the X range, so
// that no sample lies in it, is drawn as the part of their segment inside the ranges.
OneVariableHeader PlotCurves(Surface& s, const Pane& pane, const std::string& fileName, const AxisRange& x,
                const AxisRange& y, bool linking, const std::array<Color, 10>& colours, bool across = false);

}  // namespace veltrana
