// SPDX-License-Identifier: GPL-2.0-or-later
// The scaled raster surface: a curve drawn with its column runs has exactly the pixels of the same
// curve drawn segment by segment, at every scale; and a segment is the walk under the pen square.
#include <QtTest>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plot/CoordinateSystems.h"
#include "plot/CurvePlot.h"
#include "plot/DataMarkers.h"
#include "plot/Mapping.h"
#include "plot/ScaledRaster.h"
#include "tests/support/RecordFiles.h"
#include "tests/support/TempFolder.h"

using namespace veltrana;

namespace {

constexpr Pane kWhole{0, 0, 585, 321};

// Hands every call on, pen and all, without offering column runs: the curve plot then draws each
// segment.
class SegmentBySegment : public Surface {
 public:
  explicit SegmentBySegment(Surface& s) : s_(s) {}
  int Width() const override { return s_.Width(); }
  int Height() const override { return s_.Height(); }
  void MoveTo(std::int64_t x, std::int64_t y) override { Sync(), s_.MoveTo(x, y); }
  void LineTo(std::int64_t x, std::int64_t y) override { Sync(), s_.LineTo(x, y); }
  void SetPixel(std::int64_t x, std::int64_t y, Color c) override { Sync(), s_.SetPixel(x, y, c); }
  Color GetPixel(std::int64_t x, std::int64_t y) const override { return s_.GetPixel(x, y); }
  void FillRect(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) override { Sync(), s_.FillRect(l, t, r, b); }
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override { Sync(), s_.TextOut(x, y, text); }

 private:
  void Sync() { s_.Pen = Pen, s_.Brush = Brush, s_.Font = Font; }
  Surface& s_;
};

AxisRange Axis(long double min, long double max) { return {Real6(min), Real6(max), Real6((max - min) / 4)}; }

std::string CurveFile(const std::string& path, long double from, long double to, long double step,
                      const std::function<long double(long double)>& f) {
  std::vector<long double> records{from, to, step, 0};
  Real6 x(from);
  for (; x <= to + step; x = Real6(x + Real6(step))) records.push_back(f(x));
  return test::WriteRecords(path, records);
}

QImage Draw(const std::string& file, const AxisRange& x, const AxisRange& y, int scale, bool runs) {
  QImage image;
  ScaledRasterSurface scaled(image, 585, 321, scale, FixedCellMeasure);
  SegmentBySegment plain(scaled);
  Surface& s = runs ? static_cast<Surface&>(scaled) : plain;
  SetupCanvas(s);
  ClearImage(s);
  DrawAxes2D(s, kWhole, x, y, clBlack);
  PlotCurves(s, kWhole, file, x, y, true, CurveColors);
  return image;
}

}  // namespace

class ScaledRasterTest : public QObject {
  Q_OBJECT

 private slots:
  void columnRunsDrawWhatTheSegmentsDraw_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("scale");
    for (const int scale : {2, 3, 5}) {
      QTest::addRow("dense sin(1000 x), scale %d", scale) << 0 << scale;
      QTest::addRow("every sample across the range, scale %d", scale) << 1 << scale;
      QTest::addRow("crests cut by the range, scale %d", scale) << 2 << scale;
      QTest::addRow("a gentle sine, scale %d", scale) << 3 << scale;
    }
  }
  void columnRunsDrawWhatTheSegmentsDraw() {
    QFETCH(int, which);
    QFETCH(int, scale);
    test::TempFolder dir;
    const std::function<long double(long double)> f[] = {
        [](long double u) { return std::sin(1000 * u); }, [](long double u) { return std::sin(100000 * u); },
        [](long double u) { return 1.4L * std::sin(300 * u); }, [](long double u) { return std::sin(u); }};
    const std::string file = CurveFile(dir.File("c.rlt"), -3, 3, which == 3 ? 1e-3L : 1e-4L, f[which]);
    const AxisRange x = Axis(-3, 3), y = which == 2 ? Axis(-1, 1) : Axis(-1.5L, 1.5L);
    const QImage runs = Draw(file, x, y, scale, true), plain = Draw(file, x, y, scale, false);
    QCOMPARE(runs.size(), QSize(585 * scale, 321 * scale));
    QVERIFY(runs == plain);
    // The curve is there: red pixels on many rows.
    int red = 0;
    for (int v = 0; v < runs.height(); v += scale)
      for (int u = 0; u < runs.width(); u += scale) red += runs.pixel(u, v) == qRgb(255, 0, 0);
    QVERIFY(red > 200);
  }

  // A segment is the walk between the scaled centres of its end pixels under a square of one
  // picture pixel: a horizontal one from picture pixel 2 to 8 at scale 3 walks scaled pixels 7 to
  // 24 (the end, 25, left out), so it covers 6 to 25, the end pixel's block but its last column.
  void aSegmentIsTheWalkUnderThePenSquare() {
    QImage image;
    ScaledRasterSurface s(image, 20, 10, 3, FixedCellMeasure);
    s.Pen.Colour = clBlue;
    s.MoveTo(2, 4);
    s.LineTo(8, 4);
    for (int v = 0; v < 30; ++v)
      for (int u = 0; u < 60; ++u) {
        const bool inside = u >= 6 && u <= 25 && v >= 12 && v < 15;
        QCOMPARE(image.pixel(u, v), inside ? qRgb(0, 0, 255) : qRgb(255, 255, 255));
      }
    s.SetPixel(0, 0, clRed);
    QCOMPARE(s.GetPixel(0, 0), clRed);
    QCOMPARE(image.pixel(2, 2), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(3, 3), qRgb(255, 255, 255));
  }

  // Markers and their error bars cover, at every scale, the blocks of exactly the pixels they
  // cover at scale 1: nothing sticks out past the square's sides or the bars' end strokes.
  void markersCoverTheirPixelsBlocks_data() {
    QTest::addColumn<int>("scale");
    for (const int scale : {2, 3, 4}) QTest::addRow("scale %d", scale) << scale;
  }
  void markersCoverTheirPixelsBlocks() {
    QFETCH(int, scale);
    const Pane pane{10, 10, 190, 110};
    const AxisRange x = Axis(-2, 2), y = Axis(-1, 1);
    const Mapping2D m = ComputeMapping2D(pane, x, y, 0);
    // Inside, with bars cut by the range and on the pane's edges.
    const std::vector<long double> u{0.5L, -2, 2, 1}, v{0.25L, 0, 1, -0.8L}, s{0.3L, 0.2L, 0.1L, 0.5L};
    const auto draw = [&](int k) {
      QImage image;
      ScaledRasterSurface surface(image, 200, 120, k, FixedCellMeasure);
      ClearImage(surface);
      DrawDataMarkers(surface, pane, m, x, y, MarkerPoints{u, v, s}, true, clBlue);
      return image;
    };
    const QImage one = draw(1), big = draw(scale);
    int blue = 0;
    for (int j = 0; j < big.height(); ++j)
      for (int i = 0; i < big.width(); ++i) {
        const QRgb want = one.pixel(i / scale, j / scale);
        blue += want == qRgb(0, 0, 255);
        if (big.pixel(i, j) != want) QFAIL(qPrintable(QStringLiteral("scaled pixel %1,%2").arg(i).arg(j)));
      }
    QVERIFY(blue > 50 * scale * scale);
  }
};

QTEST_MAIN(ScaledRasterTest)
#include "ScaledRasterTest.moc"
