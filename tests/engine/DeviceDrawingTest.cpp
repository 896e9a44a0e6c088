// SPDX-License-Identifier: GPL-2.0-or-later
// The diagram drawn for a device finer than the picture (screens at 1.5 and 2, paper): a curve lies
// where its samples are, not on the picture's pixel grid; the ticks cross the axes without a
// darker stub; labels stay readable over curves. The picture's own drawing is left as it was.
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "engine/DiagramSvg.h"
#include "engine/DrawingPdf.h"
#include "engine/Parameters.h"
#include "plot/Mapping.h"
#include "plot/QtTextMeasure.h"
#include "plot/SvgRaster.h"
#include "tests/support/RecordFiles.h"

using namespace veltrana;

namespace {

constexpr int kW = 585, kH = 321;

int Darkness(QRgb p) { return 255 * 3 - qRed(p) - qGreen(p) - qBlue(p); }
bool Reddish(QRgb p) { return qRed(p) > qGreen(p) + 60 && qRed(p) > qBlue(p) + 60; }

// A curve file of one straight line v = a*u + b, sampled densely over -3..3.
std::string LineFile(const std::string& path, long double a, long double b) {
  std::vector<long double> records{-3, 3, 0.001L, 0};
  for (int k = 0; k <= 6001; ++k) records.push_back(a * (-3 + k * 0.001L) + b);
  return test::WriteRecords(path, records);
}

QImage Render(const std::string& svg, qreal scale) {
  return RenderSvgForScreen(QByteArray::fromStdString(svg), scale).convertToFormat(QImage::Format_RGB32);
}

std::string ForDevice(const std::string& file) {
  return DrawDiagramForDevice(kW, kH, Page::XY, StartedParameters(), file, MeasureTextWithQt);
}
std::string OfThePicture(const std::string& file) {
  return DrawDiagramSvg(kW, kH, Page::XY, StartedParameters(), file, MeasureTextWithQt);
}

// The greatest distance, in device pixels, between the red ink's centre in each device column
// between picture x 60 and 250 and the line's true place, where the mapping puts it unrounded.
double LargestDeparture(const QImage& image, qreal scale, long double a, long double b) {
  const WorkingParameters p = StartedParameters();
  const Mapping2D m = ComputeMapping2D(p.ThePanes[1], p.AxisX, p.AxisY, AxisMargin);
  double worst = 0;
  for (int dx = static_cast<int>(60 * scale); dx < static_cast<int>(250 * scale); ++dx) {
    double weight = 0, sum = 0;
    for (int dy = 0; dy < image.height(); ++dy) {
      const QRgb px = image.pixel(dx, dy);
      if (!Reddish(px)) continue;
      const double w = qRed(px) - qGreen(px);
      weight += w;
      sum += w * (dy + 0.5);
    }
    if (weight == 0) continue;
    const long double u = m.ToWorld((dx + 0.5) / scale - 0.5, 0).U;
    // The path runs through pixel centres: half a pixel below a pixel's corner.
    const double trueY = (static_cast<double>(m.ToExactPixel(u, a * u + b).Y) + 0.5) * scale;
    worst = std::max(worst, std::fabs(sum / weight - trueY));
  }
  return worst;
}

}  // namespace

class DeviceDrawingTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  std::string Path(const char* name) { return dir_.filePath(QString::fromLatin1(name)).toStdString(); }

 private slots:
  void aLineLiesWhereItsSamplesAre_data() {
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
  }
  void aLineLiesWhereItsSamplesAre() {
    QFETCH(qreal, scale);
    // A slope that leaves the picture's rows a fraction at a time: the grid's steps show.
    const long double a = 0.37L, b = 0.9L;
    const std::string file = LineFile(Path("line.rlt"), a, b);
    const double device = LargestDeparture(Render(ForDevice(file), scale), scale, a, b);
    const double grid = LargestDeparture(Render(OfThePicture(file), scale), scale, a, b);
    QVERIFY2(device < 0.25, qPrintable(QString::number(device)));
    // The picture's own vector drawing steps along its pixels: up to half a picture pixel off.
    QVERIFY2(grid > 0.35 * scale, qPrintable(QString::number(grid)));
  }

  // Paper at 600 dpi, painted as a print paints: the line keeps its true place, a sixth of a
  // picture pixel is more than a printer's dot.
  void onPaperTheLineLiesWhereItsSamplesAre() {
    const long double a = 0.37L, b = 0.9L;
    const std::string file = LineFile(Path("paper.rlt"), a, b);
    const qreal scale = 600.0 / kScreenDotsPerInch;
    const auto paper = [&](const std::string& svg) {
      QImage page(static_cast<int>(std::ceil(kW * scale)), static_cast<int>(std::ceil(kH * scale)),
                  QImage::Format_RGB32);
      page.fill(Qt::white);
      QPainter painter(&page);
      painter.setRenderHint(QPainter::Antialiasing);
      PaintDrawing(painter, svg, QRectF(0, 0, kW * scale, kH * scale));
      return page;
    };
    const double device = LargestDeparture(paper(ForDevice(file)), scale, a, b);
    const double grid = LargestDeparture(paper(OfThePicture(file)), scale, a, b);
    QVERIFY2(device < 0.5, qPrintable(QString::number(device)));
    QVERIFY2(grid > 0.35 * scale, qPrintable(QString::number(grid)));
  }

  void ticksCrossTheAxesWithoutADarkerStub_data() { aLineLiesWhereItsSamplesAre_data(); }
  void ticksCrossTheAxesWithoutADarkerStub() {
    QFETCH(qreal, scale);
    // A curve far from the axes: only the axes, their ticks and labels are near them.
    const std::string file = LineFile(Path("high.rlt"), 0, 2.8L);
    const WorkingParameters p = StartedParameters();
    const Mapping2D m = ComputeMapping2D(p.ThePanes[1], p.AxisX, p.AxisY, AxisMargin);
    const int ox = static_cast<int>(m.Left + m.OriginX), oy = static_cast<int>(m.Top + m.OriginY);
    const QImage device = Render(ForDevice(file), scale);
    // The device row of the horizontal axis' upper edge and the column of the vertical axis' right
    // edge: the ticks stand below and left of their axes, so there a tick's place looks as the
    // plain axis does.
    const int above = static_cast<int>(std::floor(oy * scale));
    const int right = static_cast<int>(std::ceil((ox + 1) * scale)) - 1;
    const auto stubs = [&](const QImage& image) {
      const int plainX = Darkness(image.pixel(static_cast<int>((ox + 44) * scale), above));
      const int plainY = Darkness(image.pixel(right, static_cast<int>((oy - 22) * scale)));
      int darker = 0;
      for (const long double t : {-3.0L, -2.0L, -1.0L, 1.0L, 2.0L, 3.0L}) {
        const PixelPoint tick = m.ToPixel(t, t);
        for (int dx = static_cast<int>(tick.X * scale) - 1; dx <= static_cast<int>((tick.X + 1) * scale); ++dx)
          darker += Darkness(image.pixel(dx, above)) > plainX + 3;
        for (int dy = static_cast<int>(tick.Y * scale) - 1; dy <= static_cast<int>((tick.Y + 1) * scale); ++dy)
          darker += Darkness(image.pixel(right, dy)) > plainY + 3;
      }
      return darker;
    };
    QCOMPARE(stubs(device), 0);
    // At 1.5 the axes' edges fall inside device pixels: strokes drawn one over another add up there.
    if (scale == 1.5) QVERIFY(stubs(Render(OfThePicture(file), scale)) > 0);
  }

  void labelsStayOverTheCurves_data() { aLineLiesWhereItsSamplesAre_data(); }
  void labelsStayOverTheCurves() {
    QFETCH(qreal, scale);
    const WorkingParameters p = StartedParameters();
    const Mapping2D m = ComputeMapping2D(p.ThePanes[1], p.AxisX, p.AxisY, AxisMargin);
    // A level curve through the middle of the labels under the horizontal axis (their cells
    // from 6 to 19 pixels below it).
    const long double v = m.ToWorld(0, m.Top + m.OriginY + 12).V;
    const std::string file = LineFile(Path("labels.rlt"), 0, v);
    const auto redInLabel = [&](const QImage& image) {
      int red = 0;
      for (const long double t : {-2.0L, -1.0L, 1.0L, 2.0L}) {
        const PixelPoint tick = m.ToPixel(t, 0);
        // The label's text, its cell less a pixel all round.
        for (int y = static_cast<int>((tick.Y + 8) * scale); y < static_cast<int>((tick.Y + 17) * scale); ++y)
          for (int x = static_cast<int>((tick.X - 8) * scale); x < static_cast<int>((tick.X + 5) * scale); ++x)
            red += Reddish(image.pixel(x, y));
      }
      return red;
    };
    QCOMPARE(redInLabel(Render(ForDevice(file), scale)), 0);
    // In the picture's order the curve runs over them.
    QVERIFY(redInLabel(Render(OfThePicture(file), scale)) > 0);
  }
};

QTEST_MAIN(DeviceDrawingTest)
#include "DeviceDrawingTest.moc"
