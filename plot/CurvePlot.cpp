#include "plot/CurvePlot.h"

#include "core/FloatOps.h"
#include "core/RecordFile.h"
#include "plot/Mapping.h"
#include "samplefile/SampleHeader.h"

namespace veltrana {

const std::array<Color, 10> CurveColors = {clRed,  clGreen, clBlue, clPurple,  clTeal,
                                           clGray, clLime,  clAqua, clFuchsia, clMaroon};

void PlotCurves(Surface& s, const Pane& pane, const std::string& fileName, const AxisRange& x,
                const AxisRange& y, bool linking, const std::array<Color, 10>& colours) {
  RecordReader reader(fileName);
  const OneVariableHeader h = ReadOneVariableHeader(reader);
  const Mapping2D m = ComputeMapping2D(pane, x, y, AxisMargin);
  const std::int64_t left = pane.Left + m.OriginX, top = pane.Top + m.OriginY;
  const int n = h.CurveCount;

  for (int c = 0; c < n; ++c) {
    Real6 position = h.Xmin;
    Real6 v;
    // Until a sample has been read there is no value to draw: a file that ends at or before the
    // curve's first record draws nothing for it.
    bool haveValue = false;
    reader.Seek(4 + static_cast<std::uint64_t>(c));
    if (!reader.Eof()) {
      v = reader.Read();
      haveValue = true;
    }
    bool penDown = false;
    s.Pen.Colour = colours[static_cast<std::size_t>(c)];
    do {
      if (haveValue && InRange(position, x.Min, x.Max) && InRange(v, y.Min, y.Max)) {
        if (!linking) penDown = false;
        PlotPoint(s, left + Round(m.ScaleX * Extended(position)), top - Round(m.ScaleY * Extended(v)), penDown);
      }
      position = Real6(Extended(position) + Extended(h.Step));
      // Look ahead to the next group; once the file has ended the last value stands.
      for (int k = 0; k < n && !reader.Eof(); ++k) v = reader.Read();
    } while (!(Extended(position) > Extended(h.Xmax)));
  }
}

}  // namespace veltrana
