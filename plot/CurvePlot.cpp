#include "plot/CurvePlot.h"

#include "core/FloatOps.h"
#include "core/RecordFile.h"
#include "plot/Mapping.h"
#include "samplefile/LastValueReader.h"
#include "samplefile/SampleHeader.h"
#include "samplefile/SampleLayout.h"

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
    // Until a sample has been read there is no value to draw: a file that ends at or before the
    // curve's first record draws nothing for it.
    LastValueReader v(reader);
    v.Seek(FirstCurveRecord(c));
    v.Next();
    bool penDown = false;
    s.Pen.Colour = colours[static_cast<std::size_t>(c)];
    do {
      if (v.Has() && InRange(position, x.Min, x.Max) && InRange(v.Value(), y.Min, y.Max)) {
        if (!linking) penDown = false;
        PlotPoint(s, left + Round(m.ScaleX * Extended(position)), top - Round(m.ScaleY * v.Value()), penDown);
      }
      position = Real6(Extended(position) + Extended(h.Step));
      // Read on through the next group, which ends on this curve's next value; once the file has
      // ended the last value read stands.
      for (int k = 0; k < n; ++k) v.Next();
    } while (!(Extended(position) > Extended(h.Xmax)));
  }
}

}  // namespace veltrana
