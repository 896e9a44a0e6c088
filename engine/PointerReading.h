// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the status line shows for the mouse over the picture: the world coordinates under it in
// the pane it is over (a two-dimensional system only: the curves, a section or the level region,
// not the oblique surface), and on a curve diagram the value of each curve at the sample nearest
// to that X. It reads the sample file as the curve plot does and changes nothing.
#include <string>
#include <vector>

#include "core/NumberTypes.h"
#include "engine/Parameters.h"

namespace veltrana {

struct CurveReading {
  int Curve = 0;   // 0-based, the index of its colour
  Real6 X, Value;  // the sample's abscissa and the curve's value there
};

struct PointerReading {
  bool Over = false;  // over a pane with a two-dimensional system
  char HorizontalName = 'X', VerticalName = 'Y';
  Extended Horizontal = 0, Vertical = 0;
  std::vector<CurveReading> Curves;  // page XY only
};

// The reading at picture pixel (px, py) of the diagram drawn from the page, the parameters and the
// file. A file that cannot be read gives the coordinates without curve values.
PointerReading ReadAtPointer(Page page, const WorkingParameters& p, const std::string& fileName, int px, int py);

}  // namespace veltrana
