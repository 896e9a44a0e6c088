// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a vector drawing at a device's pixels offers a curve: points between the picture's pixels,
// so that a curve is drawn where its samples lie instead of on the picture's pixel grid.
#include "plot/Surface.h"

namespace veltrana {

class ExactPoints {
 public:
  virtual ~ExactPoints() = default;
  // Steps a pixel the curve's points are taken in (a power of two, so that a scale times it is
  // exact).
  virtual int StepsAPixel() const = 0;
  // Points in pixels of the picture, fractions allowed; (x, y) names a pixel's top-left corner, as
  // the whole pixels do.
  virtual void MoveToExact(double x, double y) = 0;
  virtual void LineToExact(double x, double y) = 0;
  // A single dot of a pixel's size centred where the pixel at (x, y) would be.
  virtual void DotExact(double x, double y, Color c) = 0;
};

}  // namespace veltrana
