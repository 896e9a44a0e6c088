// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/SliderScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/NumberText.h"

namespace veltrana {

namespace {

// The float that the number text of x reads back as; the separator plays no part in the value.
float AsShown(long double x, int significant, int decimals) {
  return ParseNumber(FormatNumber(static_cast<float>(x), significant, decimals, U'.'), U'.');
}

}  // namespace

SliderEnds DefaultSliderEnds(float value, int significant, int decimals) {
  // Beside a large value both ends can read back as the same float: 1E9 - 10 and 1E9 + 10 both
  // give 1E9, which the test below catches.
  SliderEnds ends{AsShown(static_cast<long double>(value) - 10, significant, decimals),
                  AsShown(static_cast<long double>(value) + 10, significant, decimals)};
  if (!(ends.Low < ends.High)) {
    const long double v = value, half = std::fabs(v) / 2, most = std::numeric_limits<float>::max();
    // Capped at the largest float before AsShown narrows them, as 3E38 + 1.5E38 would not fit. For
    // 1E9 the ends become 5E8 and 1.5E9.
    ends = {AsShown(std::max(v - half, -most), significant, decimals),
            AsShown(std::min(v + half, most), significant, decimals)};
  }
  return ends;
}

bool UsableEnds(const SliderEnds& ends) {
  return std::isfinite(ends.Low) && std::isfinite(ends.High) && ends.Low < ends.High;
}

float SliderValue(const SliderEnds& ends, int position, int significant, int decimals) {
  const int p = std::clamp(position, 0, kSliderSteps);
  // The ends are returned as stored, not taken through the text, so the outermost positions give
  // them exactly even where they carry more digits than a cell shows.
  if (p == 0) return ends.Low;
  if (p == kSliderSteps) return ends.High;
  const long double low = ends.Low, high = ends.High;
  return AsShown(low + (high - low) * p / kSliderSteps, significant, decimals);
}

int SliderPosition(const SliderEnds& ends, float value) {
  const long double low = ends.Low, high = ends.High;
  // Equal ends would divide by zero, and a NaN would slip past both comparisons below into the
  // integer cast.
  if (!(high > low) || std::isnan(value)) return 0;
  const long double at = (static_cast<long double>(value) - low) * kSliderSteps / (high - low);
  if (at <= 0) return 0;
  if (at >= kSliderSteps) return kSliderSteps;
  return static_cast<int>(std::nearbyint(at));
}

}  // namespace veltrana
