// SPDX-License-Identifier: GPL-2.0-or-later
// Measured points in every drawing of a diagram: the picture's markers and error bars are drawn in
// its vector drawing rendered again and in the drawing for a device at twice the size, follow a
// view's mapping, and are named in the legend.
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <set>

#include "engine/DiagramCurves.h"
#include "engine/DiagramData.h"
#include "engine/DiagramExport.h"
#include "engine/DiagramSvg.h"
#include "engine/Parameters.h"
#include "engine/Pipeline.h"
#include "plot/DataMarkers.h"
#include "plot/QImageSurface.h"
#include "plot/QtTextMeasure.h"
#include "plot/SvgRaster.h"
#include "tests/support/RecordFiles.h"

using namespace veltrana;

namespace {

constexpr int kW = 585, kH = 321;

bool Greenish(QRgb p) { return qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 40; }

std::shared_ptr<const MeasuredData> Points() {
  auto d = std::make_shared<MeasuredData>();
  d->Name = "measured.txt";
  d->Columns.Sigma = 3;
  d->X = {-2.5L, -1, 0.3L, 1.7L, 2.9L, 5};
  d->Y = {-1, 0.5L, 2.2L, -2.8L, 1, 0};
  d->Sigma = {0.25L, 0.5L, 1.5L, 0.1L, 0.3L, 1};
  return d;
}

QImage Picture(const std::string& file, const WorkingParameters& p, const CurveDiagram& d,
               const std::optional<ViewRanges>& view = std::nullopt) {
  QImage image(kW, kH, QImage::Format_RGB32);
  QImageSurface s(image);
  SetupCanvas(s);
  RenderShownDiagram(s, Page::XY, file, p, d, view);
  return image;
}

std::set<std::pair<int, int>> Green(const QImage& image, int scale = 1) {
  std::set<std::pair<int, int>> g;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Greenish(image.pixel(x, y))) g.insert({x / scale, y / scale});
  return g;
}

}  // namespace

class DataDrawingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(dir.isValid());
    // One rising curve: y = x over -3..3.
    file = test::WriteRecords(dir.filePath("c.rlt").toStdString(), {-3, 3, 1, 0, -3, -2, -1, 0, 1, 2, 3, 4});
    p = StartedParameters();
    p.ThePanes = ComputePanes(kW, kH);
    CurveDiagram curve;
    curve.Curves.push_back(DiagramCurve{.Source = CurveSource::FileColumn});
    diagram = WithData(curve, Points(), true);
  }

  void vectorDrawingHasThePicturesMarkers() {
    const QImage picture = Picture(file, p, diagram);
    const auto green = Green(picture);
    QVERIFY2(green.size() > 5 * 16, qPrintable(QString::number(green.size())));
    const std::string svg = DrawDiagramSvg(kW, kH, Page::XY, p, file, MeasureTextWithQt, diagram);
    // Every pixel of the picture's markers is drawn, and nothing further than a pixel from them
    // (the drawing's strokes may end a pixel further, as a curve's do).
    const auto again = Green(RenderDrawing(svg, 1));
    for (const auto& px : green) QVERIFY2(again.count(px), qPrintable(QStringLiteral("%1,%2").arg(px.first).arg(px.second)));
    for (const auto& [x, y] : again) {
      bool near = false;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) near = near || green.count({x + dx, y + dy});
      QVERIFY2(near, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
    // The legend names the points' file.
    QVERIFY(svg.find(">measured.txt<") != std::string::npos);
  }

  // A set that kept its colour past the curves (Diagram after several) is one legend line in
  // that colour's place: no line for the places between.
  void theLegendListsASetAtItsOwnPlace() {
    CurveDiagram apart = diagram;
    apart.Data[0].Slot = 3;
    const std::string svg = DrawDiagramSvg(kW, kH, Page::XY, p, file, MeasureTextWithQt, apart);
    QVERIFY(svg.find(">Curve 1<") != std::string::npos);
    QVERIFY(svg.find(">measured.txt<") != std::string::npos);
    QVERIFY(svg.find(">Curve 2<") == std::string::npos);
  }

  void deviceDrawingCoversTheMarkers() {
    const auto green = Green(Picture(file, p, diagram));
    const std::string svg = DrawDiagramForDevice(kW, kH, Page::XY, p, file, MeasureTextWithQt, diagram);
    const QImage twice = RenderSvgForScreen(QByteArray::fromStdString(svg), 2).convertToFormat(QImage::Format_RGB32);
    const auto covered = Green(twice, 2);
    int missing = 0;
    for (const auto& px : green) missing += covered.count(px) == 0;
    QCOMPARE(missing, 0);
  }

  // A view maps the points by its own ranges; the point (5, 0) beyond the axes comes into it.
  void aViewDrawsThePointsAtItsMapping() {
    const ViewRanges view{{Real6(0.0L), Real6(6.0L), Real6(1.0L)}, {Real6(-1.0L), Real6(1.0L), Real6(1.0L)}};
    const QImage picture = Picture(file, p, diagram, view);
    const Mapping2D m = MappingOfView(p.ThePanes[1], view);
    const PixelPoint at = m.ToPixel(5, 0);
    QVERIFY(Greenish(picture.pixel(static_cast<int>(at.X - kMarkerHalf), static_cast<int>(at.Y))));
    QVERIFY(!Greenish(picture.pixel(static_cast<int>(at.X - 1), static_cast<int>(at.Y - 1))));
    // Not drawn without the view, where x = 5 lies outside the axis.
    const Mapping2D plain = ComputeMapping2D(p.ThePanes[1], p.AxisX, p.AxisY, AxisMargin);
    QCOMPARE(Green(Picture(file, p, diagram)).count({static_cast<int>(plain.ToPixel(2.9L, 1).X),
                                                     static_cast<int>(plain.ToPixel(2.9L, 1).Y - kMarkerHalf)}),
             std::size_t{1});
  }

  // A diagram of the points alone, as the residuals of a fit are drawn, over axes that fit them.
  void pointsAloneOverTheirOwnAxes() {
    QImage image(kW, kH, QImage::Format_RGB32);
    {
      QImageSurface s(image);
      SetupCanvas(s);
      RenderPointsDiagram(s, p.ThePanes[1], diagram, AxesOfPoints(*Points(), true, true));
    }
    // Every point and bar lies within the axes: six squares of red, the first colour.
    int red = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) red += image.pixel(x, y) == qRgb(255, 0, 0);
    QVERIFY2(red >= 6 * 16, qPrintable(QString::number(red)));
    QCOMPARE(Green(image).size(), std::size_t{0});
  }

 private:
  QTemporaryDir dir;
  std::string file;
  WorkingParameters p;
  CurveDiagram diagram;
};

QTEST_MAIN(DataDrawingTest)
#include "DataDrawingTest.moc"
