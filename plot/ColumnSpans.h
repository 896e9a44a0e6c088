// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a pixel surface offers a dense curve: a run of consecutive segments that stay in one pixel
// column, drawn at once with the pixels the segments themselves would set.
#include <cstdint>

namespace veltrana {

class ColumnSpans {
 public:
  virtual ~ColumnSpans() = default;
  // The segments from the pen at (x, y0) through rows y1, ..., yn of column x, in the pen colour:
  // startLo and startHi are the lowest and highest of y0..y(n-1), `end` is yn. The pen does not
  // move.
  virtual void FillColumn(std::int64_t x, std::int64_t startLo, std::int64_t startHi, std::int64_t end) = 0;
};

}  // namespace veltrana
