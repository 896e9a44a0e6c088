// SPDX-License-Identifier: GPL-2.0-or-later
// The curve plot against the plain walk it replaces, record by record through the reader, on large
// and awkward files: every pixel, the pen and the error must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/FloatOps.h"
#include "core/RecordFile.h"
#include "plot/CurveBreak.h"
#include "plot/CurvePlot.h"
#include "plot/Mapping.h"
#include "plot/RasterSurface.h"
#include "samplefile/LastValueReader.h"
#include "samplefile/SampleHeader.h"
#include "samplefile/SampleLayout.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

// The curve plot as the plain loop: one record read at a time, the position stored as a Real6
// after every step, each point handed to the surface. With linking, a sample outside the ranges
// breaks the line: the segments to and from it end on the edge of the ranges.
void PlainPlotCurves(Surface& s, const Pane& pane, const std::string& fileName, const AxisRange& x,
                     const AxisRange& y, bool linking, const std::array<Color, 10>& colours) {
  RecordReader reader(fileName);
  const OneVariableHeader h = ReadOneVariableHeader(reader);
  const Mapping2D m = ComputeMapping2D(pane, x, y, AxisMargin);
  const std::int64_t left = pane.Left + m.OriginX, top = pane.Top + m.OriginY;
  // The corners as doubles, the type EdgeCrossing is given for its points too, while the inside
  // test further down compares with the Real6 limits themselves.
  const AxisBox box{x.Min.Value(), x.Max.Value(), y.Min.Value(), y.Max.Value()};
  // The scaled value is rounded before the whole-number origin is added, so the origin never takes
  // part in the rounding. pixelY subtracts because rows grow downwards.
  auto pixelX = [&](double u) { return left + Round(m.ScaleX * Extended(u)); };
  auto pixelY = [&](double w) { return top - Round(m.ScaleY * Extended(w)); };
  const int n = h.CurveCount;
  for (int c = 0; c < n; ++c) {
    // Position and reader start afresh for each curve, so the file is walked once per curve, in
    // step with x from Xmin.
    Real6 position = h.Xmin;
    LastValueReader v(reader);
    v.Seek(FirstCurveRecord(c));
    v.Next();
    // Nothing in this loop sets penDown to true; joining points relies on PlotPoint changing it
    // once it has placed the first one.
    bool penDown = false;
    // The previous sample is remembered whether or not it was inside, since the crossing point
    // needs both ends of the segment.
    bool hadLast = false, lastInside = false;
    double lastU = 0, lastV = 0;
    s.Pen.Colour = colours[static_cast<std::size_t>(c)];
    // The test stands at the end, so one position is handled even when Xmin is above Xmax.
    do {
      if (v.Has()) {
        const double u = position.Value(), w = static_cast<double>(v.Value());
        const bool inside = InRange(position, x.Min, x.Max) && InRange(v.Value(), y.Min, y.Max);
        if (inside) {
          // Coming back in: the line starts afresh at the edge, and the sample below is then
          // joined to it. The inside point goes first to EdgeCrossing, the outside one second. Two
          // outside samples in a row draw nothing, even if the segment between them crosses the
          // box.
          if (linking && hadLast && !lastInside) {
            const WorldPoint e = EdgeCrossing(box, u, w, lastU, lastV);
            penDown = false;
            PlotPoint(s, pixelX(e.X), pixelY(e.Y), penDown);
          }
          if (!linking) penDown = false;
          PlotPoint(s, pixelX(u), pixelY(w), penDown);
        } else if (linking && hadLast && lastInside) {
          const WorldPoint e = EdgeCrossing(box, lastU, lastV, u, w);
          // The pen still stands on the last inside sample, so this draws the outgoing piece.
          // LineTo leaves out its end pixel, hence the SetPixel on the edge. Lifting the pen
          // afterwards keeps the next inside sample from being joined to this point.
          s.LineTo(pixelX(e.X), pixelY(e.Y));
          s.SetPixel(pixelX(e.X), pixelY(e.Y), s.Pen.Colour);
          penDown = false;
        }
        hadLast = true;
        lastInside = inside;
        lastU = u;
        lastV = w;
      }
      // The sum is stored before the loop's test sees it, so an overflow here throws even where
      // the walk was about to end: 1.7e38 + 1e37 is beyond Real6 although Xmax is 0. The point of
      // that position is already drawn by then.
      position = Real6(Extended(position) + Extended(h.Step));
      // The curves' values are interleaved, one group per position, so the next value of the same
      // curve is n records on: with three curves, curve 1 has the second, fifth and eighth value
      // after the header.
      for (int k = 0; k < n; ++k) v.Next();
    } while (!(Extended(position) > Extended(h.Xmax)));
  }
}

// A file of `positions` x values from xmin by step, `curves` values each from f(x, curve), with the
// last `cut` records left out.
std::string CurveFile(const std::string& path, Extended xmin, Extended xmax, Extended step, int curves,
                      std::size_t positions, const std::function<Extended(Extended, int)>& f, std::size_t cut = 0) {
  RecordWriter w(path);
  // The fourth header record holds the highest curve index, not the number of curves: ten curves
  // are written as 9.
  for (const Extended v : {xmin, xmax, step, Extended(curves - 1)}) w.Write(Real6(v));
  std::size_t records = positions * static_cast<std::size_t>(curves);
  // The min keeps the unsigned count from wrapping when cut exceeds the records. Three curves at
  // 8001 positions make 24003 records; a cut of 2 leaves 24001, so the last group holds one value
  // of three.
  records -= std::min(cut, records);
  Real6 x(xmin);
  for (std::size_t k = 0, written = 0; k < positions && written < records; ++k) {
    for (int c = 0; c < curves && written < records; ++c, ++written) w.Write(Real6(f(x, c)));
    // The step is rounded to Real6 first, as the header stores it, so f sees the same x values as
    // the walk that reads the file. No step is taken after the last position; with xmin 1.7e38 it
    // would overflow while the file is still being written.
    if (k + 1 < positions) x = Real6(Extended(x) + Extended(Real6(step)));
  }
  w.Commit();
  return path;
}

// positions has to match the header: -10 to 10 by 1e-4 is 200001. cut counts records, not
// positions, so its effect on x depends on the number of curves.
struct PlotCase {
  const char* what;
  Extended xmin, xmax, step;
  int curves;
  std::size_t positions, cut;
  std::function<Extended(Extended, int)> f;
  AxisRange x, y;
  const char* error = "";  // what both report
};

AxisRange Axis(Extended min, Extended max) { return {Real6(min), Real6(max), Real6((max - min) / 4)}; }

struct Drawn {
  std::vector<std::uint32_t> pixels;
  Color pen = 0;
  std::int64_t penX = 0, penY = 0;
  std::string error;
};

// Each call gets its own surface, so no drawing shows through in another. Only Error is caught;
// anything else ends the test.
Drawn Draw(const std::string& file, const PlotCase& k, bool linking, bool plain) {
  RasterSurface s(585, 321);
  SetupCanvas(s);
  Drawn d;
  try {
    if (plain)
      PlainPlotCurves(s, Pane{0, 0, 585, 321}, file, k.x, k.y, linking, CurveColors);
    else
      PlotCurves(s, Pane{0, 0, 585, 321}, file, k.x, k.y, linking, CurveColors);
  } catch (const Error& e) {
    d.error = e.what();
  }
  // Taken after the catch, so what was drawn before a failure is compared as well.
  d.pixels.assign(s.Bits(), s.Bits() + 585 * 321);
  d.pen = s.Pen.Colour;
  d.penX = s.PenX();
  d.penY = s.PenY();
  return d;
}

TEST(CurvePlotPlainTest, EveryPixelAsThePlainWalkDraws) {
  // Curve 2 is sin(3x) times 1.6; curve 9 reaches 3.7 and so leaves an axis of -3 to 3.
  const auto sine = [](Extended x, int c) { return std::sin(x * (c + 1)) * (1 + 0.3L * c); };
  // The cuts decide where the samples stop. For two curves at 8001 positions, 16002 records less
  // 7000 leave 4501 positions, the last at x = 0.5, inside the axis of -1 to 3.
  const PlotCase cases[] = {
      {"a fine sine, partly beyond the axes", -10, 10, 1e-4L, 1, 200001, 0, sine, Axis(-3, 3), Axis(-1.5L, 1.5L)},
      {"three curves, the file ending inside a group", -4, 4, 1e-3L, 3, 8001, 2, sine, Axis(-3, 3), Axis(-1, 1)},
      {"ten curves", -1, 1, 1e-3L, 10, 2001, 0, sine, Axis(-1, 1), Axis(-3, 3)},
      {"leaving the vertical range and coming back", -6, 6, 2e-4L, 1, 60001, 0,
       [](Extended x, int) { return std::tan(x); }, Axis(-6, 6), Axis(-4, 4)},
      {"samples ending early: the last value stands", -3, 3, 1e-3L, 1, 6001, 4000, sine, Axis(-3, 3), Axis(-2, 2)},
      {"positions across many exponents", 1e-7L, 3, 3e-6L, 1, 1000001, 0,
       [](Extended x, int) { return std::log(x); }, Axis(0, 3), Axis(-20, 2)},
      {"a step not exact in Real6 across zero", -2, 2, 0.2f * 0.25L, 1, 81, 0, sine, Axis(-3, 3), Axis(-3, 3)},
      {"samples on the ends of both axes", -2, 2, 0.25L, 1, 17, 0,
       [](Extended x, int) { return std::fmod(x * 4, 2) == 0 ? 1.0L : -1.0L; }, Axis(-2, 2), Axis(-1, 1)},
      {"Xmin above Xmax: one position", 5, -5, 0.5L, 1, 1, 0, sine, Axis(-6, 6), Axis(-2, 2)},
      // The header's checks leave one place where x can overflow: the step after a single position.
      {"one position, then x overflows", 1.7e38L, 0, 1e37L, 1, 1, 0, [](Extended, int) { return 0.5L; },
       Axis(1e38L, 1.7014e38L), Axis(-1, 1), "Floating point overflow"},
      {"zoomed in on the middle of the file", -10, 10, 1e-4L, 1, 200001, 0, sine, Axis(-1, 1.5L), Axis(-1, 1)},
      {"zoomed in, three curves, the file ending before the axis", -4, 4, 1e-3L, 3, 8001, 12000, sine, Axis(1, 3),
       Axis(-2, 2)},
      {"zoomed in, the file ending inside the axis", -4, 4, 1e-3L, 2, 8001, 7000, sine, Axis(-1, 3), Axis(-2, 2)},
      {"the axis wholly beyond the file", -3, -2, 1e-3L, 1, 1001, 0, sine, Axis(0, 3), Axis(-2, 2)},
      {"the axis wholly before the file", 2, 3, 1e-3L, 1, 1001, 0, sine, Axis(-3, 1), Axis(-2, 2)},
      {"one position beyond the axis, then x overflows", 1.7e38L, 0, 1e37L, 1, 1, 0,
       [](Extended, int) { return 0.5L; }, Axis(-1, 1), Axis(-1, 1), "Floating point overflow"},
      // Dense curves change row at nearly every sample; the 10-million-sample file is the benchmark's.
      {"dense: sin(1000 x), a million samples", -12.5L, 12.5L, 2.5e-5L, 1, 1000001, 0,
       [](Extended x, int) { return std::sin(1000 * x); }, Axis(-12.5L, 12.5L), Axis(-1.5L, 1.5L)},
      {"dense, zoomed in until samples stand columns apart", -12.5L, 12.5L, 2.5e-5L, 1, 1000001, 0,
       [](Extended x, int) { return std::sin(1000 * x); }, Axis(-0.004L, 0.006L), Axis(-1.5L, 1.5L)},
      {"every sample across the range: sin(100000 x)", -12.5L, 12.5L, 2.5e-5L, 1, 1000001, 0,
       [](Extended x, int) { return std::sin(100000 * x); }, Axis(-12.5L, 12.5L), Axis(-1.5L, 1.5L)},
      {"column runs up to the last sample", -1, 1, 1e-4L, 2, 20001, 0,
       [](Extended x, int c) { return std::sin((3000 + 7 * c) * x); }, Axis(-1, 1), Axis(-1.5L, 1.5L)},
      {"a column run ending on repeats of one pixel", -1, 1, 1e-4L, 1, 20001, 0,
       [](Extended x, int) { return x > 0.9985L ? 1.25L : std::sin(3000 * x); }, Axis(-1, 1), Axis(-1.5L, 1.5L)},
      {"column runs cut by the vertical range", -1, 1, 1e-4L, 1, 20001, 0,
       [](Extended x, int) { return 1.4L * std::sin(3000 * x); }, Axis(-1, 1), Axis(-1, 1)},
      {"flat runs on the edges between rows", -5, 5, 1e-4L, 1, 100001, 0,
       [](Extended x, int) { return std::floor(x * 8) / 64 + 1 / 128.0L; }, Axis(-5, 5), Axis(-1, 1)},
      {"zoomed far in on large abscissas", 1e6L, 1e6L + 1, 1e-4L, 1, 10001, 0,
       [](Extended x, int) { return std::sin((x - 1e6L) * 20); }, Axis(1e6L + 0.25L, 1e6L + 0.5L),
       Axis(-1, 1)},
  };
  test::TempFolder dir;
  for (const PlotCase& k : cases) {
    SCOPED_TRACE(k.what);
    // The same path is written anew for each case, so all drawings of a case must be done before
    // the next begins.
    const std::string file =
        CurveFile(dir.File("curve.rlt"), k.xmin, k.xmax, k.step, k.curves, k.positions, k.f, k.cut);
    for (const bool linking : {true, false}) {
      SCOPED_TRACE(linking ? "linked" : "dots");
      const Drawn plain = Draw(file, k, linking, true), fast = Draw(file, k, linking, false);
      // The plain walk is held to the expected error first; otherwise both could fail alike and
      // still agree.
      EXPECT_EQ(plain.error, k.error);
      EXPECT_EQ(fast.error, plain.error);
      EXPECT_TRUE(fast.pixels == plain.pixels) << "pixels differ";
      // The colour is set at the start of each curve, visible or not, so it ends as the last
      // curve's.
      EXPECT_EQ(fast.pen, plain.pen);
      EXPECT_EQ(fast.penX, plain.penX);
      EXPECT_EQ(fast.penY, plain.penY);
      // Something is drawn, so that the comparison means something.
      if (std::string(k.what).find("beyond the axis") == std::string::npos &&
          std::string(k.what).find("wholly") == std::string::npos) {
        // An untouched picture is all 0xFFFFFFFF. The cases that may stay blank are picked by
        // words in their description, so rewording one changes what is checked; "partly beyond the
        // axes" does not match and is still checked.
        EXPECT_NE(std::count(plain.pixels.begin(), plain.pixels.end(), 0xFFFFFFFFu),
                  static_cast<std::ptrdiff_t>(plain.pixels.size()));
      }
    }
  }
}

}  // namespace
}  // namespace veltrana
