// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the status line shows for the mouse over the picture: the world coordinates under it in
// the pane it is over (a two-dimensional system only: the curves, a section or the level region,
// not the oblique surface), and on a curve diagram the value of each curve at the sample nearest
// to that X, and the measured point nearest to the mouse when one is drawn within a few pixels of
// it. It reads the sample file as the curve plot does and changes nothing.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/NumberTypes.h"
#include "engine/DiagramCurve.h"
#include "engine/Parameters.h"

namespace veltrana {

struct CurveReading {
  int Curve = 0;   // 0-based, the index of its colour
  Real6 X, Value;  // the sample's abscissa and the curve's value there
};

// A measured point near the mouse: its data set (index into the diagram's Data), its place in the
// set, the set's legend name and the point.
struct DataPointReading {
  std::size_t Set = 0, Index = 0;
  std::string Name;
  Extended X = 0, Y = 0;
};

// How near (in pixels, straight-line distance) a drawn point must be to the mouse to be read.
constexpr int kNearPointPixels = 4;

struct PointerReading {
  bool Over = false;  // over a pane with a two-dimensional system
  char HorizontalName = 'X', VerticalName = 'Y';
  Extended Horizontal = 0, Vertical = 0;
  std::vector<CurveReading> Curves;  // page XY only
  std::optional<DataPointReading> Point;  // page XY only: the nearest drawn point, if near enough
};

// The reading at picture pixel (px, py) of the diagram drawn from the page, the parameters and the
// file. A file that cannot be read gives the coordinates without curve values. The diagram's data
// sets give the point: of the points drawn (within the axes), the nearest to the pixel where it lies
// within kNearPointPixels; of equally near ones the first.
PointerReading ReadAtPointer(Page page, const WorkingParameters& p, const std::string& fileName, int px, int py,
                             const CurveDiagram& diagram = {});

}  // namespace veltrana
