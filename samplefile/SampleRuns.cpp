// SPDX-License-Identifier: GPL-2.0-or-later
#include "samplefile/SampleRuns.h"

#include <algorithm>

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
      (*Curve)(C, x).ToBytes(out);
      x = Real6(Extended(x) + Extended(Xstep));
    }
    return;
  }
  std::uint64_t j = first % PerRow;
  if (CurveList) {
    // The curves of one abscissa stand together: one row of PerRow values.
    for (std::size_t k = 0; k < count; ++k, out += 6) {
      CurveValue(*CurveList, static_cast<std::size_t>(j), x).ToBytes(out);
      if (++j == PerRow) {
        j = 0;
        x = Real6(Extended(x) + Extended(Xstep));
      }
    }
    return;
  }
  if (ByRows) {
    EvaluateByRows(x, j, count, out);
    return;
  }
  for (std::size_t k = 0; k < count; ++k, out += 6) {
    (*Surface)(C, x, Ys[j]).ToBytes(out);
    if (j == YOverflowAfter) throw FloatOverflow();
    if (++j == PerRow) {
      j = 0;
      x = Real6(Extended(x) + Extended(Xstep));
    }
  }
}

void SampleRuns::EvaluateByRows(Real6 x, std::uint64_t j, std::size_t count, std::uint8_t* out) const {
  // Values pass through a small block on their way to bytes; a sample the row form leaves is the
  // surface function's own, which raises its failure.
  constexpr std::size_t kBlock = 256;
  Real6 values[kBlock];
  while (count > 0) {
    const std::uint64_t end = std::min<std::uint64_t>(PerRow, j + count);
    // Past a failing ordinate step the loop never comes.
    const bool overflows = YOverflowAfter < end;
    const std::uint64_t stop = overflows ? YOverflowAfter + 1 : end;
    for (std::uint64_t at = j; at < stop;) {
      const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(stop - at, kBlock));
      const std::size_t given = ByRows->Row(x, static_cast<std::size_t>(at), want, values);
      for (std::size_t k = 0; k < given; ++k, out += 6) values[k].ToBytes(out);
      at += given;
      if (given < want) {
        (*Surface)(C, x, Ys[at]).ToBytes(out);
        out += 6;
        ++at;
      }
    }
    if (overflows) throw FloatOverflow();
    count -= static_cast<std::size_t>(end - j);
    j = end;
    if (j == PerRow) {
      j = 0;
      x = Real6(Extended(x) + Extended(Xstep));
    }
  }
}

}  // namespace veltrana
