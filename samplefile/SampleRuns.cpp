// SPDX-License-Identifier: GPL-2.0-or-later
#include "samplefile/SampleRuns.h"

#include "core/Errors.h"
#include "samplefile/PositionWalk.h"

namespace veltrana {

void RowOrdinates(SampleRuns& runs, Real6 ymin, Real6 ydel, std::uint64_t ny) {
  runs.Ys.clear();
  runs.Ys.reserve(ny);
  runs.YOverflowAfter = UINT64_MAX;
  Real6 y = ymin;
  for (std::uint64_t j = 0; j < ny; ++j) {
    runs.Ys.push_back(y);
    try {
      y = Real6(Extended(y) + Extended(ydel));
    } catch (const FloatOverflow&) {
      // Every row walks y again, so the first row already fails here.
      runs.YOverflowAfter = j;
      break;
    }
  }
}

void SampleRuns::Evaluate(std::uint64_t first, std::size_t count, std::uint8_t* out) const {
  // Past a failing ordinate step the loop never comes; the same failure stands for it.
  if (YOverflowAfter != UINT64_MAX && first > YOverflowAfter) throw FloatOverflow();
  std::uint64_t row = first / PerRow;
  Real6 x = row == 0 ? Xmin : PositionAt(Xmin, Xstep, row);
  if (Curve) {
    for (std::size_t k = 0; k < count; ++k, out += 6) {
      Curve(C, x).ToBytes(out);
      x = Real6(Extended(x) + Extended(Xstep));
    }
    return;
  }
  std::uint64_t j = first % PerRow;
  for (std::size_t k = 0; k < count; ++k, out += 6) {
    Surface(C, x, Ys[j]).ToBytes(out);
    if (j == YOverflowAfter) throw FloatOverflow();
    if (++j == PerRow) {
      j = 0;
      x = Real6(Extended(x) + Extended(Xstep));
    }
  }
}

}  // namespace veltrana
