// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The ticks of one side of an axis, as the coordinate systems place them: t = Del, 2 Del, ...
// accumulated as Real6 (or their negatives), each at pixel Round(scale t) with its label. Ticks
// closer than a pixel land in runs on one pixel with one label: the walk hands each run over once,
// with the number of its ticks, and leaps over the positions inside it.
#include <cstdint>
#include <functional>
#include <string>

#include "core/Real6.h"

namespace veltrana {

// Calls draw(p, label, count) once for each run of `count` consecutive ticks that share the pixel offset
// p = Round(scale t) and the label TickLabel(t, width, decimals), in the ticks' order: the ticks
// sign Del, sign 2 Del, ... while |t| <= bound. Nothing for a Del that is not positive; the side ends
// where adding Del no longer moves t, and fails with FloatOverflow where the next sum leaves the
// Real6 range, after the run of the ticks before it is drawn.
void WalkTickRuns(Real6 del, int sign, Extended bound, Extended scale, int width, int decimals,
                  const std::function<void(std::int64_t, const std::string&, std::uint64_t)>& draw);

}  // namespace veltrana
