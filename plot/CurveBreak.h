// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where a linked curve meets the edge of its axis ranges: a sample outside the ranges breaks the
// line, and the segments to and from it end on the edge of the inner rectangle, found in world
// coordinates so that no pixel of a far-off sample is ever computed.
namespace veltrana {

struct AxisBox {
  double XLo, XHi, YLo, YHi;
  bool Holds(double x, double y) const { return x >= XLo && x <= XHi && y >= YLo && y <= YHi; }
};

struct WorldPoint {
  double X, Y;
};

// The point where the segment from (xIn, yIn), inside the box, towards (xOut, yOut), outside it,
// leaves the box; both coordinates lie in the box, the crossed one exactly on its edge.
WorldPoint EdgeCrossing(const AxisBox& box, double xIn, double yIn, double xOut, double yOut);

// The part inside the box of the segment from (x0, y0) to (x1, y1), both ends outside it: false when
// the segment misses the box, else its entry and exit, in the box, each crossed edge's coordinate
// exactly the range's end.
bool CrossingThrough(const AxisBox& box, double x0, double y0, double x1, double y1, WorldPoint& entry,
                     WorldPoint& exit);

}  // namespace veltrana
