// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/CurvePlot.h"

#include <algorithm>
#include <cmath>

#include "core/FloatOps.h"
#include "core/RecordFile.h"
#include "plot/AxisPixels.h"
#include "plot/CurveBreak.h"
#include "plot/Mapping.h"
#include "plot/ColumnSpans.h"
#include "samplefile/CurveValues.h"
#include "samplefile/PositionWalk.h"
#include "samplefile/SampleHeader.h"
#include "samplefile/SampleLayout.h"

namespace veltrana {

const std::array<Color, 10> CurveColors = {clRed,  clGreen, clBlue, clPurple,  clTeal,
                                           clGray, clLime,  clAqua, clFuchsia, clMaroon};

namespace {

// Leaps over the samples after the current one that stay on the pixel just drawn: each would map to
// it again and so draw nothing. Walks only what lies whole in the reader's block and in the
// position's run of one exact increment, in registers; the current sample becomes the last one
// leapt over (the loop then reads on from there).
void SkipRun(PositionCursor& position, CurveValues& v, const PixelTable& column, const PixelTable& row, double xEnd) {
  const std::uint64_t most = std::min<std::uint64_t>(position.Ahead(), v.GroupsAhead());
  if (most == 0) return;
  const double increment = position.Increment();
  const std::uint8_t* record = v.NextValueRecord();
  const std::size_t stride = v.GroupBytes();
  double u = position.X();
  std::uint64_t k = 0;
  for (; k < most; ++k, record += stride) {
    const double next = u + increment;
    if (!(next <= xEnd && column.Same(next) && row.Same(Real6::FromBytes(record).Value()))) break;
    u = next;
  }
  position.Took(k, u);
  v.Took(static_cast<std::size_t>(k));
}

class ColumnRun;
std::int64_t WalkColumn(PositionCursor& position, CurveValues& v, const PixelTable& column, PixelTable& row,
                        double xEnd, double yLo, double yHi, std::int64_t top, std::int64_t x, std::int64_t y,
                        ColumnRun& run);

// Consecutive segments of a linked curve that stay in one pixel column, drawn as one span by a
// surface of pixels, which covers what each segment would have drawn.
class ColumnRun {
 public:
  ColumnRun(Surface& s, ColumnSpans* spans) : s_(s), spans_(spans) {}
  // A failure on the way still leaves what was drawn before it, as the plain walk does.
  ~ColumnRun() { Flush(); }
  ColumnRun(const ColumnRun&) = delete;
  ColumnRun& operator=(const ColumnRun&) = delete;
  // Takes the segment from the pen at (x, from) to (x, to) when the surface draws pixels.
  bool Take(std::int64_t x, std::int64_t from, std::int64_t to) {
    if (!spans_) return false;
    if (!open_) {
      open_ = true;
      x_ = x;
      lo_ = hi_ = from;
    } else {
      lo_ = std::min(lo_, end_);
      hi_ = std::max(hi_, end_);
    }
    end_ = to;
    return true;
  }
  // Draws the run and leaves the pen at its end, before anything else is drawn.
  void Flush() {
    if (!open_) return;
    open_ = false;
    spans_->FillColumn(x_, lo_, hi_, end_);
    s_.MoveTo(x_, end_);
  }

 private:
  Surface& s_;
  ColumnSpans* spans_;
  bool open_ = false;
  std::int64_t x_ = 0, lo_ = 0, hi_ = 0, end_ = 0;
};

// Walks the samples after the current one that stay in its pixel column and inside the vertical
// range, as far as the reader's block and the position's run of one increment go: each that moves
// to another row joins the column's run, as the loop would add it. The current sample becomes the
// last one walked; returns its row. Kept out of line, so that its loop keeps everything in registers.
[[gnu::noinline]] std::int64_t WalkColumn(PositionCursor& position, CurveValues& v, const PixelTable& column, PixelTable& row,
                        double xEnd, double yLo, double yHi, std::int64_t top, std::int64_t x, std::int64_t y,
                        ColumnRun& run) {
  const std::uint64_t most = std::min<std::uint64_t>(position.Ahead(), v.GroupsAhead());
  if (most == 0) return y;
  const double increment = position.Increment();
  const std::uint8_t* record = v.NextValueRecord();
  const std::size_t stride = v.GroupBytes();
  double u = position.X();
  std::uint64_t k = 0;
  for (; k < most; ++k, record += stride) {
    const double next = u + increment;
    if (!(next <= xEnd && column.Same(next))) break;
    const double w = Real6::FromBytes(record).Value();
    if (!(w >= yLo && w <= yHi)) break;
    const std::int64_t py = top - row.At(w);
    if (py != y) {
      run.Take(x, y, py);
      y = py;
    }
    u = next;
  }
  position.Took(k, u);
  v.Took(static_cast<std::size_t>(k));
  return y;
}

}  // namespace

OneVariableHeader PlotCurves(Surface& s, const Pane& pane, const std::string& fileName, const AxisRange& x,
                const AxisRange& y, bool linking, const std::array<Color, 10>& colours, bool across) {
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
  // Pixels from the edges between them, and runs of samples on one pixel leapt over.
  PixelTable column(columns, xLo, xHi), row(rows, yLo, yHi);
  const bool leap = rising && column.Made() && row.Made();

  const AxisBox box{xLo, xHi, yLo, yHi};
  // A surface of pixels is drawn with column runs; every other surface is handed each segment.
  ColumnSpans* const raster = linking ? dynamic_cast<ColumnSpans*>(&s) : nullptr;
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
    ColumnRun run(s, raster);
    auto plot = [&](std::int64_t px, std::int64_t py) {
      if (!(penDown && plotted && px == lastX && run.Take(px, lastY, py))) {
        run.Flush();
        PlotPoint(s, px, py, penDown);
      }
      plotted = true;
      lastX = px;
      lastY = py;
    };
    // The sample visited last, for the segment to or from a sample beyond the ranges.
    bool hadLast = false, lastInside = false;
    double lastU = 0, lastV = 0;
    // The segment from the last sample, inside, to (u, w), outside, as far as the edge; the line
    // then breaks.
    auto leave = [&](double u, double w) {
      if (!(linking && hadLast && lastInside)) return;
      const WorldPoint e = EdgeCrossing(box, lastU, lastV, u, w);
      const std::int64_t px = left + column.At(e.X), py = top - row.At(e.Y);
      run.Flush();
      s.LineTo(px, py);
      s.SetPixel(px, py, s.Pen.Colour);
      penDown = false;
      plotted = false;
    };
    // Rising positions below the horizontal range draw nothing: they are leapt over, and only the
    // value where the leap ends is read.
    if (rising && position.X() < xLo) v.Skip(position.LeapTo(std::min(xLo, xEnd)));
    do {
      const double u = position.X();
      if (rising && u > xHi) {
        if (v.Has()) leave(u, v.Value());
        // From before the X range to beyond it: the line between the two passes through it.
        WorldPoint in, out;
        if (across && linking && v.Has() && hadLast && !lastInside && lastU < xLo &&
            CrossingThrough(box, lastU, lastV, u, v.Value(), in, out)) {
          run.Flush();
          penDown = false;
          PlotPoint(s, left + column.At(in.X), top - row.At(in.Y), penDown);
          const std::int64_t px = left + column.At(out.X), py = top - row.At(out.Y);
          s.LineTo(px, py);
          s.SetPixel(px, py, s.Pen.Colour);
        }
        // Nor does any position beyond the range; only a failure on the way to the end remains.
        position.Finish(xEnd);
        break;
      }
      if (v.Has()) {
        const double w = v.Value();
        const bool inside = box.Holds(u, w);
        if (inside) {
          // Back from beyond the ranges: the line starts again on the edge.
          if (linking && hadLast && !lastInside) {
            const WorldPoint e = EdgeCrossing(box, u, w, lastU, lastV);
            plot(left + column.At(e.X), top - row.At(e.Y));
          }
          const std::int64_t px = left + column.At(u), py = top - row.At(w);
          if (!plotted || px != lastX || py != lastY) {
            if (!linking) penDown = false;
            plot(px, py);
          } else if (leap && !raster) {
            // A second sample on the pixel: the run that follows is likely to stay there too.
            SkipRun(position, v, column, row, xEnd);
          }
          if (leap && raster && penDown) {
            // On a raster, the samples that follow in this pixel column join its run, in registers.
            lastY = WalkColumn(position, v, column, row, xEnd, yLo, yHi, top, lastX, lastY, run);
          }
        } else {
          leave(u, w);
        }
        hadLast = true;
        lastInside = inside;
        lastU = position.X();
        lastV = v.Value();
      }
      position.Next();
      // Read on through the next group, which ends on this curve's next value; once the file has
      // ended the last value read stands.
      v.Advance();
    } while (!(position.X() > xEnd));
    run.Flush();
  }
  return h;
}

}  // namespace veltrana
