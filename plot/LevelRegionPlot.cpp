// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/LevelRegionPlot.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/FloatOps.h"
#include "samplefile/LastValueReader.h"
#include "plot/Mapping.h"
#include "samplefile/SampleHeader.h"

namespace veltrana {

namespace {

// The sample ordinates y(0) .. y(NY - 1) are the same in every row, so the first row accumulates
// them and the later rows reuse them, with their range test and, once needed, their pixel row.
class Ordinates {
 public:
  Ordinates(std::size_t count, Real6 first) : next_(first) {
    values_.reserve(count);
    inRange_.reserve(count);
    pixel_.reserve(count);
  }
  bool Known(std::size_t j) const { return j < values_.size(); }
  // Called for j = 0, 1, ... in the first row, Advance after the sample has been handled, as the
  // accumulation of y follows the drawing of its cell.
  void Append(Extended lo, Extended hi) {
    values_.push_back(next_);
    inRange_.push_back(InRange(next_, lo, hi));
    pixel_.push_back(kUnknown);
  }
  void Advance(Extended del) { next_ = Real6(Extended(next_) + del); }
  bool InRangeAt(std::size_t j) const { return inRange_[j]; }
  // The pixel row is rounded only for a cell that is drawn, as a far-off ordinate cannot be.
  std::int64_t PixelAt(std::size_t j, std::int64_t top, Extended scale) {
    if (pixel_[j] == kUnknown) pixel_[j] = top - Round(scale * Extended(values_[j]));
    return pixel_[j];
  }

 private:
  static constexpr std::int64_t kUnknown = INT64_MIN;
  std::vector<Real6> values_;
  std::vector<std::uint8_t> inRange_;
  std::vector<std::int64_t> pixel_;
  Real6 next_;
};

// The smallest double not below the level: every sample is a double, and z >= level exactly when
// z >= this bound, which compares without the extended unit in the loop over all samples.
double LevelBound(Extended level) {
  double d = static_cast<double>(level);
  if (static_cast<Extended>(d) < level) d = std::nextafter(d, std::numeric_limits<double>::infinity());
  return d;
}

// Moves the reader over the row of `count` samples from record `first` as reading them one by one
// would: the last of them is the value that stands, or, where the file ends inside the row, the
// last record of the file.
void PassRow(LastValueReader& z, std::uint64_t first, std::uint64_t count) {
  z.Seek(first + count - 1);
  if (!z.AtEnd()) {
    z.Next();
    return;
  }
  z.Seek(first);
  while (!z.AtEnd()) z.Next();
}

// The position accumulation of a loop of `count` steps, for its failure alone.
void AccumulateOnly(Real6 first, Real6 step, unsigned count) {
  Real6 v = first;
  for (unsigned k = 0; k < count; ++k) v = Real6(Extended(v) + Extended(step));
}

}  // namespace

void PlotLevelRegion(Surface& s, const Pane& pane, const std::string& fileName, const AxisRange& x,
                     const AxisRange& y, Extended z0, Color colour) {
  RecordReader reader(fileName);
  TwoVariableHeader f = ReadTwoVariableRecords(reader);
  if (!RangesOverlap(f.Xmin, f.Xmax, x.Min, x.Max) || !RangesOverlap(f.Ymin, f.Ymax, y.Min, y.Max)) return;

  s.Brush.Colour = colour;
  const Mapping2D m = ComputeMapping2D(pane, x, y, AxisMargin);
  const std::int64_t left = pane.Left + m.OriginX, top = pane.Top + m.OriginY;
  const Extended sx = m.ScaleX, sy = m.ScaleY;
  const std::int64_t a = Round(Extended(f.Xdel) * sx * 0.5L);
  const std::int64_t b = Round(Extended(f.Ydel) * sy * 0.5L);
  CountTwoVariableLines(reader, f);
  // A cell of no width or no height covers no pixel (a rectangle leaves out its right and bottom
  // edges), so no sample can change the picture and none is read. Only the loop's accumulations of
  // y and x can still fail, with an overflow, and they are run for that.
  if (a <= 0 || b <= 0) {
    AccumulateOnly(f.Ymin, f.Ydel, f.NY);
    AccumulateOnly(f.Xmin, f.Xdel, f.NX);
    return;
  }

  // The whole file is read once, row by row; the abscissa reaches one step beyond the axis maximum.
  const Extended xHi = Extended(x.Max) + Extended(f.Xdel);
  const Extended yHi = Extended(y.Max) + Extended(f.Ydel);
  const double level = LevelBound(z0);
  LastValueReader z(reader);
  z.Seek(SampleRecord(0, f.NY, 0));
  Ordinates ys(f.NY, f.Ymin);
  Real6 xi = f.Xmin;
  for (unsigned i = 0; i < f.NX; ++i) {
    const bool xIn = InRange(xi, x.Min, xHi);
    std::int64_t column = 0;
    bool columnKnown = false;
    // Past the end of the file the value stands still, so a later row that cannot draw with it
    // has nothing left to do.
    const bool idle = i > 0 && z.AtEnd() && !(xIn && z.Has() && z.Sample() >= level);
    // A later row outside the horizontal range fills no cell either: it is passed over, and only
    // the value it would leave standing is read.
    if (i > 0 && !xIn && !idle) PassRow(z, SampleRecord(i, f.NY, 0), f.NY);
    for (std::size_t j = 0; j < f.NY && !idle && (i == 0 || xIn); ++j) {
      const bool firstRow = !ys.Known(j);
      if (firstRow) ys.Append(y.Min, yHi);
      if (z.Next() && xIn && ys.InRangeAt(j) && z.Sample() >= level) {
        if (!columnKnown) {
          column = left + Round(sx * Extended(xi));
          columnKnown = true;
        }
        FillCell(s, column, ys.PixelAt(j, top, sy), a, b);
      }
      if (firstRow) ys.Advance(f.Ydel);
    }
    xi = Real6(Extended(xi) + Extended(f.Xdel));
  }
}

}  // namespace veltrana
