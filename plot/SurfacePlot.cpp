// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/SurfacePlot.h"

#include "core/FloatOps.h"
#include "samplefile/LastValueReader.h"
#include "plot/ExactPoints.h"
#include "plot/Mapping.h"
#include "samplefile/SampleHeader.h"

namespace veltrana {

namespace {

// The position of wire-frame line c of `lines`, dividing [min, max] into equal parts.
Real6 LinePosition(Real6 min, Real6 max, int c, int lines) {
  return Real6(Extended(min) + (Extended(max) - Extended(min)) * c / lines);
}

}  // namespace

void PlotSurface(Surface& s, const Pane& pane, const std::string& fileName, const AxisRange& x,
                 const AxisRange& y, const AxisRange& z, Color colour) {
  RecordReader reader(fileName);
  TwoVariableHeader f = ReadTwoVariableRecords(reader);
  if (!RangesOverlap(f.Xmin, f.Xmax, x.Min, x.Max) || !RangesOverlap(f.Ymin, f.Ymax, y.Min, y.Max)) return;

  s.Pen.Colour = colour;
  // On a surface that takes points between pixels, the wire frame's points where its samples lie.
  PointSteps steps(s);
  Surface& t = steps.Target();
  const Mapping3D m = InSteps(ComputeMapping3D(pane, x, y, z, AxisMargin), steps.Steps());
  const std::int64_t left = std::int64_t{pane.Left} * steps.Steps() + m.CentreX;
  const std::int64_t top = std::int64_t{pane.Top} * steps.Steps() + m.CentreY;
  const Extended sx = m.ScaleX, sy = m.ScaleY, sz = m.ScaleZ;
  CountTwoVariableLines(reader, f);

  // Half of the Y axis maximum is taken off both ends of the Z axis.
  const Extended zLo = -Extended(z.Max) + 0.5L * Extended(y.Max);
  const Extended zHi = Extended(z.Max) - 0.5L * Extended(y.Max);
  auto inWindow = [&](Extended v) { return zLo <= v && v <= zHi; };

  // The value read last carries over from one sample, and one line, to the next: a position at or
  // past the end of the file is not read.
  LastValueReader value(reader);

  // Lines of constant y walk down a column, positioning the file at every sample.
  const Extended xHi = Extended(x.Max) + Extended(f.Xdel);
  for (int c = 0; c <= SurfaceLinesY; ++c) {
    const Real6 yc = LinePosition(f.Ymin, f.Ymax, c, SurfaceLinesY);
    if (!InRange(yc, -Extended(y.Max), y.Max)) continue;
    const auto column = static_cast<std::uint64_t>(Round(DivideBy(yc - Extended(f.Ymin), f.Ydel)));
    const Extended depth = sy * Extended(yc);
    bool penDown = false;
    Real6 xi = f.Xmin;
    for (unsigned i = 0; i < f.NX; ++i) {
      value.Seek(SampleRecord(i, f.NY, column));
      if (value.Next() && inWindow(value.Value()) && InRange(xi, -Extended(x.Max), xHi))
        PlotPoint(t, left + Round(sx * Extended(xi) + depth), top - Round(sz * value.Value() + depth), penDown);
      xi = Real6(Extended(xi) + Extended(f.Xdel));
    }
  }

  // Lines of constant x read one row each, sequentially.
  const Extended yHi = Extended(y.Max) + Extended(f.Ydel);
  for (int c = 0; c <= SurfaceLinesX; ++c) {
    const Real6 xc = LinePosition(f.Xmin, f.Xmax, c, SurfaceLinesX);
    if (!InRange(xc, -Extended(x.Max), x.Max)) continue;
    const auto row = static_cast<std::uint64_t>(Round(DivideBy(xc - Extended(f.Xmin), f.Xdel)));
    const Extended across = sx * Extended(xc);
    bool penDown = false;
    Real6 yj = f.Ymin;
    value.Seek(SampleRecord(row, f.NY, 0));
    for (unsigned j = 0; j < f.NY; ++j) {
      if (value.Next() && inWindow(value.Value()) && InRange(yj, -Extended(y.Max), yHi)) {
        const Extended depth = sy * Extended(yj);
        PlotPoint(t, left + Round(depth + across), top - Round(sz * value.Value() + depth), penDown);
      }
      yj = Real6(Extended(yj) + Extended(f.Ydel));
    }
  }
}

}  // namespace veltrana
