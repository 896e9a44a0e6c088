// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The published settings of a real-number control: the bounds, the step of the letter keys and
// the two format digits. Writing a setting only stores it; nothing is re-read or reformatted.
#include <cstdint>

namespace veltrana {

struct RealSettings {
  float XMin = 0;
  float XMax = 0;
  float XDel = 0;
  std::uint8_t F1 = 8;  // significant digits of the number text
  std::uint8_t F2 = 4;  // digits after the decimal separator
};

}  // namespace veltrana
