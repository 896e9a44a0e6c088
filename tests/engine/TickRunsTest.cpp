// SPDX-License-Identifier: GPL-2.0-or-later
// Ticks closer than a pixel, drawn run by run, against the same diagrams with every tick drawn
// in turn: the picture's pixels, the scaled picture's and the vector drawing's bytes are the same.
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/PictureSize.h"
#include "engine/DiagramSvg.h"
#include "engine/DiagramView.h"
#include "engine/Parameters.h"
#include "engine/Pipeline.h"
#include "plot/CoordinateSystems.h"
#include "plot/Mapping.h"
#include "plot/QImageSurface.h"
#include "plot/QtTextMeasure.h"
#include "plot/ScaledRaster.h"
#include "plot/SvgSurfaceMerge.h"
#include "tests/support/EveryTickSurface.h"
#include "tests/support/GridFiles.h"
#include "tests/support/RecordFiles.h"
#include "tests/support/TempFolder.h"

using namespace veltrana;

Q_DECLARE_METATYPE(veltrana::AxisRange)

namespace {

AxisRange Axis(long double min, long double max, long double del) { return {Real6(min), Real6(max), Real6(del)}; }

// Which diagram a row draws.
enum Kind { Curves, AllSections, Surface3D, Mirrored };

struct Diagram {
  Kind kind;
  WorkingParameters p;
  std::string file;
};

// The axes of the diagram; a mirrored row draws ticks of negative scales about the pane's centre.
void DrawAxes(Surface& s, const Diagram& d) {
  if (d.kind != Mirrored) {
    DrawCoordinateSystem(s, d.kind == Curves ? Page::XY : Page::XYZ, d.p);
    return;
  }
  ClearImage(s);
  s.Pen.Colour = clBlack;
  DrawTicksX(s, d.p.ThePanes[1], 293, 161, LabelWidth, LabelDecimals, -535.0L / 6, d.p.AxisX);
  DrawTicksY(s, d.p.ThePanes[1], 293, 161, LabelWidth, LabelDecimals, -271.0L / 6, d.p.AxisY);
  DrawTicksDepth(s, d.p.ThePanes[1], 293, 161, LabelWidth, LabelDecimals, -67.75L / 3, d.p.AxisZ);
}

// The diagram as drawn (walked), or with the axes drawn through a surface that makes every draw
// of every tick (plain); the samples go straight to `s` in both.
void Draw(Surface& s, const Diagram& d, bool plain) {
  if (plain) {
    test::EveryTickSurface every(s);
    DrawAxes(every, d);
    every.Sync();
  } else if (d.kind == Mirrored) {
    DrawAxes(s, d);
  } else {
    RenderShownDiagram(s, d.kind == Curves ? Page::XY : Page::XYZ, d.file, d.p, CurveDiagram{}, std::nullopt);
    return;
  }
  if (d.kind != Mirrored) PlotSampleFile(s, d.kind == Curves ? Page::XY : Page::XYZ, d.file, d.p, CurveDiagram{});
}

QImage Picture(const Diagram& d, int scale, bool plain) {
  QImage image;
  if (scale > 1) {
    ScaledRasterSurface s(image, kPictureWidth, kPictureHeight, scale, MeasureTextWithQt);
    SetupCanvas(s);
    Draw(s, d, plain);
    return image;
  }
  image = QImage(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  QImageSurface s(image);
  SetupCanvas(s);
  Draw(s, d, plain);
  return image;
}

std::string Drawing(const Diagram& d, bool plain) {
  if (!plain && d.kind != Mirrored)
    return DrawDiagramSvg(kPictureWidth, kPictureHeight, d.kind == Curves ? Page::XY : Page::XYZ, d.p, d.file,
                          MeasureTextWithQt, CurveDiagram{}, std::nullopt);
  SvgSurface svg(kPictureWidth, kPictureHeight, MeasureTextWithQt);
  MergingSurface s(svg, MeasureTextWithQt);
  SetupCanvas(s);
  Draw(s, d, plain);
  s.Finish();
  return svg.Document();
}

int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

}  // namespace

class TickRunsTest : public QObject {
  Q_OBJECT

 private slots:
  void theDiagramIsThatOfEveryTick_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<AxisRange>("x");
    QTest::addColumn<AxisRange>("y");
    QTest::addColumn<AxisRange>("z");
    QTest::addColumn<int>("scale");
    const AxisRange z = Axis(-6, 6, 2);
    QTest::newRow("curves, -30..30 by 0.003 and -100..100 by 0.002")
        << int(Curves) << Axis(-30, 30, 0.003L) << Axis(-100, 100, 0.002L) << z << 1;
    QTest::newRow("curves, -3..3 by 0.001") << int(Curves) << Axis(-3, 3, 0.001L) << Axis(-3, 3, 0.001L) << z << 1;
    QTest::newRow("curves at scale 3") << int(Curves) << Axis(-3, 3, 0.001L) << Axis(-3, 3, 0.0013L) << z << 3;
    QTest::newRow("all sections, fine steps")
        << int(AllSections) << Axis(-3, 3, 0.001L) << Axis(-3, 3, 0.0007L) << Axis(-6, 6, 0.002L) << 1;
    QTest::newRow("the surface, fine steps")
        << int(Surface3D) << Axis(-3, 3, 0.0009L) << Axis(-3, 3, 0.0011L) << Axis(-6, 6, 0.003L) << 1;
    QTest::newRow("mirrored scales") << int(Mirrored) << Axis(-3, 3, 0.0011L) << Axis(-3, 3, 0.0009L)
                                     << Axis(-3, 3, 0.0007L) << 1;
    QTest::newRow("coarse") << int(Curves) << Axis(-3, 3, 1) << Axis(-3, 3, 0.5L) << z << 1;
  }
  void theDiagramIsThatOfEveryTick() {
    QFETCH(int, kind);
    QFETCH(AxisRange, x);
    QFETCH(AxisRange, y);
    QFETCH(AxisRange, z);
    QFETCH(int, scale);
    test::TempFolder dir;
    Diagram d{static_cast<Kind>(kind), StartedParameters(), ""};
    d.p.AxisX = x;
    d.p.AxisY = y;
    d.p.AxisZ = z;
    d.p.AllSections = kind == AllSections;
    d.p.ViewMode = 1;
    if (kind == Curves) {
      std::vector<long double> records{-30, 30, 0.1L, 1};
      for (int k = 0; k <= 600; ++k) records.push_back(2.5L * std::sin(-30 + 0.1L * k));
      d.file = test::WriteRecords(dir.File("c.rlt"), records);
    } else if (kind != Mirrored) {
      const test::Grid grid{-2, 2, 0.25L, -2, 2, 0.25L};
      d.file = test::WriteGrid(dir.File("s.rlt"), grid, [](int, int, long double u, long double v) { return u * v; });
    }
    const QImage walked = Picture(d, scale, false), plain = Picture(d, scale, true);
    QVERIFY(!walked.isNull());
    QCOMPARE(DifferingPixels(walked, plain), 0);
    QVERIFY(Drawing(d, false) == Drawing(d, true));
  }

  // A tick drawn n times at once against n draws of it, over a grey ground where the glyphs' edges
  // show: with a clear brush the text darkens with each draw until the blend stops moving.
  void aTickDrawnManyTimesIsThatTickDrawnEachTime_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("solid");
    QTest::addColumn<int>("times");
    for (const int scale : {1, 3})
      for (const bool solid : {true, false})
        for (const int times : {1, 2, 3, 7, 300}) {
          const QString name = QStringLiteral("scale %1, %2 brush, %3 times")
                                   .arg(scale)
                                   .arg(solid ? QStringLiteral("solid") : QStringLiteral("clear"))
                                   .arg(times);
          QTest::newRow(qPrintable(name)) << scale << solid << times;
        }
  }
  void aTickDrawnManyTimesIsThatTickDrawnEachTime() {
    QFETCH(int, scale);
    QFETCH(bool, solid);
    QFETCH(int, times);
    const TickMark tick{200, 100, 195, 100, 170, 94, "-1.25"};
    std::size_t labels = 0;  // the labels the picture drew at once
    const auto draw = [&](bool plain) {
      QImage image;
      const auto on = [&](Surface& s) {
        SetupCanvas(s);
        s.Brush.Colour = 0x909090;
        s.FillRect(0, 0, 585, 321);
        s.Brush.Colour = clWhite;
        s.Brush.Style = solid ? BrushStyle::Solid : BrushStyle::Clear;
        if (plain) {
          test::EveryTickSurface every(s);
          every.DrawTick(tick, static_cast<std::uint64_t>(times));
        } else {
          s.DrawTick(tick, static_cast<std::uint64_t>(times));
        }
      };
      if (scale > 1) {
        ScaledRasterSurface s(image, kPictureWidth, kPictureHeight, scale, MeasureTextWithQt);
        on(s);
      } else {
        image = QImage(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
        QImageSurface s(image);
        on(s);
        if (!plain) labels = s.Texts().size();
      }
      return image;
    };
    QCOMPARE(DifferingPixels(draw(false), draw(true)), 0);
    // The picture settles however many draws are asked for: an 8-bit blend moves each channel of a
    // pixel one way, 255 times at most, then the first and the draw that changes nothing.
    if (scale == 1) QVERIFY2(labels >= 1 && labels <= std::size_t(std::min(times, 257)), qPrintable(QString::number(labels)));
  }
};

QTEST_MAIN(TickRunsTest)
#include "TickRunsTest.moc"
