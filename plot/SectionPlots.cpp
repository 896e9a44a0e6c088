// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/SectionPlots.h"

#include "core/FloatOps.h"
#include "samplefile/LastValueReader.h"
#include "plot/ExactPoints.h"
#include "plot/Mapping.h"
#include "samplefile/SampleHeader.h"

namespace veltrana {

void PlotSectionAtX(Surface& s, const Pane& pane, const std::string& fileName, const AxisRange& h,
                    const AxisRange& v, Extended x0, Color colour) {
  RecordReader reader(fileName);
  TwoVariableHeader f = ReadTwoVariableRecords(reader);
  if (!InRange(x0, f.Xmin, f.Xmax)) return;

  s.Pen.Colour = colour;
  // On a surface that takes points between pixels, the section's points where its samples lie.
  PointSteps steps(s);
  Surface& t = steps.Target();
  const Mapping2D m = InSteps(ComputeMapping2D(pane, h, v, AxisMargin), steps.Steps());
  const std::int64_t left = m.Left + m.OriginX, top = m.Top + m.OriginY;
  CountTwoVariableLines(reader, f);
  // x0 lies within the file's interval, so the row is one of 0 .. NX - 1.
  const auto row = static_cast<std::uint64_t>(Round(DivideBy(x0 - f.Xmin, f.Xdel)));
  LastValueReader z(reader);
  z.Seek(SampleRecord(row, f.NY, 0));

  // The abscissa may reach one file step beyond the axis maximum.
  const Extended yHi = Extended(h.Max) + Extended(f.Ydel);
  bool penDown = false;
  Real6 y = f.Ymin;
  for (unsigned j = 0; j < f.NY; ++j) {
    if (z.Next() && InRange(y, h.Min, yHi) && InRange(z.Value(), v.Min, v.Max))
      PlotPoint(t, left + Round(m.ScaleX * Extended(y)), top - Round(m.ScaleY * z.Value()), penDown);
    y = Real6(Extended(y) + Extended(f.Ydel));
  }
}

void PlotSectionAtY(Surface& s, const Pane& pane, const std::string& fileName, const AxisRange& h,
                    const AxisRange& v, Extended y0, Color colour) {
  RecordReader reader(fileName);
  TwoVariableHeader f = ReadTwoVariableRecords(reader);
  if (!InRange(y0, f.Ymin, f.Ymax)) return;

  s.Pen.Colour = colour;
  // On a surface that takes points between pixels, the section's points where its samples lie.
  PointSteps steps(s);
  Surface& t = steps.Target();
  const Mapping2D m = InSteps(ComputeMapping2D(pane, h, v, AxisMargin), steps.Steps());
  const std::int64_t left = m.Left + m.OriginX, top = m.Top + m.OriginY;
  CountTwoVariableLines(reader, f);
  const auto column = static_cast<std::uint64_t>(Round(DivideBy(y0 - f.Ymin, f.Ydel)));
  LastValueReader z(reader);

  const Extended xHi = Extended(h.Max) + Extended(f.Xdel);
  bool penDown = false;
  Real6 x = f.Xmin;
  for (unsigned i = 0; i < f.NX; ++i) {
    z.Seek(SampleRecord(i, f.NY, column));
    if (z.Next() && InRange(x, h.Min, xHi) && InRange(z.Value(), v.Min, v.Max))
      PlotPoint(t, left + Round(m.ScaleX * Extended(x)), top - Round(m.ScaleY * z.Value()), penDown);
    x = Real6(Extended(x) + Extended(f.Xdel));
  }
}

}  // namespace veltrana
