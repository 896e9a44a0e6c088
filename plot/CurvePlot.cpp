// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/CurvePlot.h"

#include <algorithm>
#include <cmath>

#include "core/FloatOps.h"
#include "core/RecordFile.h"
#include "plot/Mapping.h"
#include "samplefile/CurveValues.h"
#include "samplefile/PositionWalk.h"
#include "samplefile/SampleHeader.h"
#include "samplefile/SampleLayout.h"

namespace veltrana {

const std::array<Color, 10> CurveColors = {clRed,  clGreen, clBlue, clPurple,  clTeal,
                                           clGray, clLime,  clAqua, clFuchsia, clMaroon};

namespace {

// Round(scale * u) for the u of one axis range, with the rounding chosen once for the whole range:
// while every product stays below 2^52 in magnitude, adding 1.5 * 2^63 leaves no fraction bit in
// the extended significand, so the unit itself rounds the sum to an integer, halves to even, as
// Round does, without Round's checks and call; the integer then passes exactly through a double,
// whose conversion needs no change of the unit's rounding mode. Larger products go through Round,
// errors and all.
class AxisPixels {
 public:
  AxisPixels(Real6 scale, Real6 lo, Real6 hi) : scale_(scale) {
    const Extended most = std::fmax(std::fabs(scale_ * Extended(lo)), std::fabs(scale_ * Extended(hi)));
    small_ = most < 0x1p52L;
  }
  std::int64_t At(double u) const {
    const Extended p = scale_ * Extended(u);
    if (!small_) return Round(p);
    constexpr Extended kShift = 0x1.8p63L;
    return static_cast<std::int64_t>(static_cast<double>((p + kShift) - kShift));
  }

 private:
  Extended scale_;
  bool small_ = false;
};

}  // namespace

void PlotCurves(Surface& s, const Pane& pane, const std::string& fileName, const AxisRange& x,
                const AxisRange& y, bool linking, const std::array<Color, 10>& colours) {
  RecordReader reader(fileName);
  const OneVariableHeader h = ReadOneVariableHeader(reader);
  const Mapping2D m = ComputeMapping2D(pane, x, y, AxisMargin);
  const std::int64_t left = pane.Left + m.OriginX, top = pane.Top + m.OriginY;
  const int n = h.CurveCount;
  // Everything a sample is compared with, as doubles: every Real6 is one, so the tests are exact.
  const double xLo = x.Min.Value(), xHi = x.Max.Value(), yLo = y.Min.Value(), yHi = y.Max.Value();
  const double xEnd = h.Xmax.Value();
  const bool rising = h.Step.Value() > 0;
  const AxisPixels columns(m.ScaleX, x.Min, x.Max), rows(m.ScaleY, y.Min, y.Max);

  for (int c = 0; c < n; ++c) {
    PositionCursor position(h.Xmin, h.Step);
    // Until a sample has been read there is no value to draw: a file that ends at or before the
    // curve's first record draws nothing for it.
    CurveValues v(reader, FirstCurveRecord(c), n);
    bool penDown = false;
    s.Pen.Colour = colours[static_cast<std::size_t>(c)];
    // A point on the pixel plotted last changes nothing (a segment to the pen's own position
    // draws nothing, a pixel set again keeps its colour), so it is not handed to the surface.
    bool plotted = false;
    std::int64_t lastX = 0, lastY = 0;
    // Rising positions below the horizontal range draw nothing: they are leapt over, and only the
    // value where the leap ends is read.
    if (rising && position.X() < xLo) v.Skip(position.LeapTo(std::min(xLo, xEnd)));
    do {
      const double u = position.X();
      if (rising && u > xHi) {
        // Nor does any position beyond the range; only a failure on the way to the end remains.
        position.Finish(xEnd);
        break;
      }
      if (v.Has() && u >= xLo && u <= xHi && v.Value() >= yLo && v.Value() <= yHi) {
        const std::int64_t px = left + columns.At(u), py = top - rows.At(v.Value());
        if (!plotted || px != lastX || py != lastY) {
          if (!linking) penDown = false;
          PlotPoint(s, px, py, penDown);
          plotted = true;
          lastX = px;
          lastY = py;
        }
      }
      position.Next();
      // Read on through the next group, which ends on this curve's next value; once the file has
      // ended the last value read stands.
      v.Advance();
    } while (!(position.X() > xEnd));
  }
}

}  // namespace veltrana
