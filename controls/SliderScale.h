// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The scale of a coefficient slider, without its toolkit: the slider's whole-numbered positions
// from 0 to kSliderSteps spread evenly between a low and a high end, and each position stands for
// the number its cell shows. A value is taken through the number text, so the float a position
// gives is exactly the one a grid cell holds after it was written and read back.
namespace veltrana {

inline constexpr int kSliderSteps = 1000;

struct SliderEnds {
  float Low = -10;
  float High = 10;
};

// What the slider of a cell holding value starts with: value - 10 to value + 10, each end as the
// number text shows it (-10 to 10 for 0). Where 10 is lost beside the value (beyond 1E8), the
// ends lie half the value away instead, so that low always stands below high.
SliderEnds DefaultSliderEnds(float value, int significant, int decimals);

// True for ends a slider can use: both finite, low below high.
bool UsableEnds(const SliderEnds& ends);

// The number the position stands for (positions outside 0..kSliderSteps are taken as the nearer
// end), rounded to `significant` digits and `decimals` decimals as a cell shows it.
float SliderValue(const SliderEnds& ends, int position, int significant, int decimals);

// The position nearest to value, kept within 0..kSliderSteps.
int SliderPosition(const SliderEnds& ends, float value);

}  // namespace veltrana
