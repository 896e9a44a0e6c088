#include "plot/SurfacePlot.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "app/FloatOps.h"
#include "plot/LastValueReader.h"
#include "plot/Mapping.h"
#include "plot/Quotient.h"
#include "plot/SampleHeader.h"

namespace veltrana {

namespace {

// The position of wire-frame line c of `lines`, dividing [min, max] into equal parts.
Real6 LinePosition(Real6 min, Real6 max, int c, int lines) {
  return Real6(Extended(min) + (Extended(max) - Extended(min)) * c / lines);
}

// A line of constant y: its position, the sample column nearest to it, and that column's samples
// in the rows that lie before the end of the file.
struct ColumnLine {
  Real6 Position;
  std::uint64_t Column = 0;
  std::vector<Real6> Samples;
};

// Gathers the columns of all lines in one pass over the rows, so that the file is read from front
// to back once instead of once per line with a jump for every sample.
void ReadColumns(RecordReader& file, const TwoVariableHeader& f, std::vector<ColumnLine>& lines) {
  const std::uint64_t count = file.RecordCount();
  std::uint64_t rows = 0;
  for (ColumnLine& l : lines) {
    const std::uint64_t first = SampleRecord(0, f.NY, l.Column);
    const std::uint64_t inFile = count > first ? (count - first + f.NY - 1) / f.NY : 0;
    l.Samples.resize(static_cast<std::size_t>(std::min<std::uint64_t>(inFile, f.NX)));
    rows = std::max<std::uint64_t>(rows, l.Samples.size());
  }
  std::vector<std::size_t> byColumn(lines.size());
  std::iota(byColumn.begin(), byColumn.end(), 0);
  std::stable_sort(byColumn.begin(), byColumn.end(),
                   [&](std::size_t a, std::size_t b) { return lines[a].Column < lines[b].Column; });
  for (std::uint64_t i = 0; i < rows; ++i) {
    for (const std::size_t k : byColumn) {
      ColumnLine& l = lines[k];
      if (i >= l.Samples.size()) continue;
      file.Seek(SampleRecord(i, f.NY, l.Column));
      l.Samples[i] = file.Read();
    }
  }
}

}  // namespace

void PlotSurface(Surface& s, const Pane& pane, const std::string& fileName, const AxisRange& x,
                 const AxisRange& y, const AxisRange& z, Color colour) {
  RecordReader reader(fileName);
  const TwoVariableHeader f = ReadTwoVariableHeader(reader);
  if (!RangesOverlap(f.Xmin, f.Xmax, x.Min, x.Max) || !RangesOverlap(f.Ymin, f.Ymax, y.Min, y.Max)) return;

  s.Pen.Colour = colour;
  const Mapping3D m = ComputeMapping3D(pane, x, y, z, AxisMargin);
  const std::int64_t left = pane.Left + m.CentreX, top = pane.Top + m.CentreY;
  const Extended sx = m.ScaleX, sy = m.ScaleY, sz = m.ScaleZ;

  // Half of the Y axis maximum is taken off both ends of the Z axis.
  const Extended zLo = -Extended(z.Max) + 0.5L * Extended(y.Max);
  const Extended zHi = Extended(z.Max) - 0.5L * Extended(y.Max);
  auto inWindow = [&](Extended v) { return zLo <= v && v <= zHi; };

  std::vector<ColumnLine> columnLines;
  for (int c = 0; c <= SurfaceLinesY; ++c) {
    const Real6 yc = LinePosition(f.Ymin, f.Ymax, c, SurfaceLinesY);
    if (!InRange(yc, -Extended(y.Max), y.Max)) continue;
    const auto column = static_cast<std::uint64_t>(Round(DivideBy(yc - Extended(f.Ymin), f.Ydel)));
    columnLines.push_back({yc, column, {}});
  }

  // The value read last carries over from one line to the next, and a row at or past the end of
  // the file is not read, exactly as if each line positioned the file at each of its samples.
  ReadColumns(reader, f, columnLines);
  LastValueReader value(reader);

  const Extended xHi = Extended(x.Max) + Extended(f.Xdel);
  for (const ColumnLine& l : columnLines) {
    const Extended depth = sy * Extended(l.Position);
    bool penDown = false;
    Real6 xi = f.Xmin;
    for (std::size_t i = 0; i < f.NX; ++i) {
      if (i < l.Samples.size()) value.Take(l.Samples[i]);
      if (value.Has() && inWindow(value.Value()) && InRange(xi, -Extended(x.Max), xHi))
        PlotPoint(s, left + Round(sx * Extended(xi) + depth), top - Round(sz * value.Value() + depth), penDown);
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
        PlotPoint(s, left + Round(depth + across), top - Round(sz * value.Value() + depth), penDown);
      }
      yj = Real6(Extended(yj) + Extended(f.Ydel));
    }
  }
}

}  // namespace veltrana
