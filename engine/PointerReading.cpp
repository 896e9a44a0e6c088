// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/PointerReading.h"

#include <cmath>

#include "core/Errors.h"
#include "core/RecordFile.h"
#include "engine/DiagramData.h"
#include "plot/Mapping.h"
#include "samplefile/PositionWalk.h"
#include "samplefile/SampleHeader.h"
#include "samplefile/SampleLayout.h"

namespace veltrana {

namespace {

// Turns a picture pixel into a reading. ReadAtPointer asks AxesAt for the pane and axes under the
// pixel and maps the pixel back to world coordinates. On page XY it then hands the world X to
// ReadCurves, which picks a sample through NearestSample, and the pixel itself to NearestPoint,
// which measures in pixels. An empty PaneAxes, with a null pane, means that no two-dimensional
// system can be read there.
struct PaneAxes {
  const Pane* ThePane = nullptr;
  const AxisRange* H = nullptr;
  const AxisRange* V = nullptr;
  char HName = 'X', VName = 'Y';
};

bool Inside(const Pane& pane, int px, int py) {
  // Right and Bottom are exclusive, so a pixel on an edge shared by two panes belongs to only one
  // of them.
  return px >= pane.Left && px < pane.Right && py >= pane.Top && py < pane.Bottom;
}

// The two-dimensional system under the pixel, as DrawCoordinateSystem lays them out.
PaneAxes AxesAt(Page page, const WorkingParameters& p, int px, int py) {
  const Panes& panes = p.ThePanes;
  // The pixel is not tested here, nor for the single sections below; ReadAtPointer does that for
  // whichever pane comes back.
  if (page == Page::XY) return {&panes[1], &p.AxisX, &p.AxisY, 'X', 'Y'};
  if (p.AllSections) {
    if (Inside(panes[3], px, py)) return {&panes[3], &p.AxisX, &p.AxisZ, 'X', 'Z'};
    if (Inside(panes[4], px, py)) return {&panes[4], &p.AxisY, &p.AxisZ, 'Y', 'Z'};
    if (Inside(panes[5], px, py)) return {&panes[5], &p.AxisX, &p.AxisY, 'X', 'Y'};
    return {};
  }
  switch (p.ViewMode) {
    case 2: return {&panes[1], &p.AxisY, &p.AxisZ, 'Y', 'Z'};
    case 3: return {&panes[1], &p.AxisX, &p.AxisZ, 'X', 'Z'};
    case 4: return {&panes[1], &p.AxisX, &p.AxisY, 'X', 'Y'};
    default: return {};  // the oblique surface
  }
}

// The visited position nearest to x: the plot visits x(0) always, then x(k) while x(k) <= Xmax.
// Only positions whose whole group of values is in the file count. False when there is none.
bool NearestSample(const OneVariableHeader& h, std::uint64_t groups, Extended x, std::uint64_t& k, Real6& at) {
  // Without this return the unsigned subtraction below would wrap to a huge index.
  if (groups == 0) return false;
  std::uint64_t last = groups - 1;
  const Extended estimate = (x - h.Xmin) / h.Step;
  std::uint64_t guess = 0;
  // The bound is checked before rounding, so an estimate past the end is never converted to an
  // integer. With Xmin 0, Step 0.5 and x 1.3 the estimate is 2.6 and the guess 3.
  if (estimate > 0)
    guess = estimate >= static_cast<Extended>(last) ? last : static_cast<std::uint64_t>(std::llround(estimate));
  // Only x(0) is visited then; a zero last also keeps the neighbour loop from trying x(1).
  if (h.Xmin > h.Xmax) guess = last = 0;
  k = guess;
  // The guess is bounded by the file's groups but not by Xmax, so the loop steps back as far as
  // needed, at most to 0.
  at = PositionAt(h.Xmin, h.Step, k);
  while (k > 0 && at > h.Xmax) at = PositionAt(h.Xmin, h.Step, --k);
  // The rounded positions drift from the estimate: look at the neighbours too.
  for (const std::uint64_t n : {k == 0 ? k : k - 1, k + 1}) {
    if (n == k || n > last) continue;
    const Real6 there = PositionAt(h.Xmin, h.Step, n);
    if (n > 0 && there > h.Xmax) continue;
    // The strict test keeps the current position when a neighbour is equally near.
    if (std::fabs(there - x) < std::fabs(at - x)) {
      k = n;
      at = there;
    }
  }
  return true;
}

void ReadCurves(const std::string& fileName, Extended x, std::vector<CurveReading>& out) {
  RecordReader reader(fileName);
  const OneVariableHeader h = ReadOneVariableHeader(reader);
  const std::uint64_t n = static_cast<std::uint64_t>(h.CurveCount);
  const std::uint64_t records = reader.RecordCount();
  // The division drops an incomplete last group: 10 records after the header with n = 3 give 3
  // groups. The comparison keeps the unsigned subtraction from wrapping.
  const std::uint64_t groups = records > kOneVariableHeaderRecords ? (records - kOneVariableHeaderRecords) / n : 0;
  std::uint64_t k = 0;
  Real6 at;
  if (!NearestSample(h, groups, x, k, at)) return;
  // Each position holds n consecutive values, one a curve, so with n = 3 and k = 2 reading starts
  // 6 records past the header.
  reader.Seek(kOneVariableHeaderRecords + k * n);
  for (int c = 0; c < h.CurveCount; ++c) out.push_back({c, at, reader.Read()});
}

std::optional<DataPointReading> NearestPoint(const CurveDiagram& d, const Mapping2D& m, const AxisRange& x,
                                             const AxisRange& y, int px, int py) {
  std::optional<DataPointReading> best;
  // One more than the squared radius, so that a point exactly 4 pixels away still passes the
  // strict test: 16 is below 17.
  std::int64_t bestDistance = std::int64_t{kNearPointPixels} * kNearPointPixels + 1;
  const Extended x0 = x.Min, x1 = x.Max, y0 = y.Min, y1 = y.Max;
  for (std::size_t set = 0; set < d.Data.size(); ++set) {
    if (!d.Data[set].Points) continue;
    const MeasuredData& points = *d.Data[set].Points;
    for (std::size_t i = 0; i < points.Size() && i < points.Y.size(); ++i) {
      if (!InRange(points.X[i], x0, x1) || !InRange(points.Y[i], y0, y1)) continue;
      const PixelPoint at = m.ToPixel(points.X[i], points.Y[i]);
      const std::int64_t dx = at.X - px, dy = at.Y - py;
      const std::int64_t distance = dx * dx + dy * dy;
      if (distance >= bestDistance) continue;
      bestDistance = distance;
      best = DataPointReading{set, i, std::string(), points.X[i], points.Y[i]};
    }
  }
  // The name is looked up once, for the winner, rather than for every closer candidate.
  if (best) best->Name = DataSetName(d, best->Set);
  return best;
}

}  // namespace

PointerReading ReadAtPointer(Page page, const WorkingParameters& p, const std::string& fileName, int px, int py,
                             const CurveDiagram& diagram) {
  PointerReading r;
  const PaneAxes axes = AxesAt(page, p, px, py);
  if (!axes.ThePane || !Inside(*axes.ThePane, px, py)) return r;
  // A zero-length axis has no mapping, and nothing was drawn on it.
  if (axes.H->Max == axes.H->Min || axes.V->Max == axes.V->Min) return r;
  const Mapping2D m = ComputeMapping2D(*axes.ThePane, *axes.H, *axes.V, AxisMargin);
  if (m.ScaleX == 0 || m.ScaleY == 0) return r;
  // Set only after every early return, so the coordinates hold a reading only when Over is true.
  r.Over = true;
  r.HorizontalName = axes.HName;
  r.VerticalName = axes.VName;
  const WorldXY w = m.ToWorld(px, py);
  r.Horizontal = w.U;
  r.Vertical = w.V;
  if (page == Page::XY) {
    try {
      // A read that fails partway leaves some curves already in the list, which is why the handler
      // empties it.
      ReadCurves(fileName, r.Horizontal, r.Curves);
    } catch (const Error&) {
      // A file that is gone or cannot be read shows no values; the next drawing reports it.
      r.Curves.clear();
    }
    if (!diagram.Data.empty()) r.Point = NearestPoint(diagram, m, *axes.H, *axes.V, px, py);
  }
  return r;
}

}  // namespace veltrana
