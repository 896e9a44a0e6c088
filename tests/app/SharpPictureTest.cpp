// SPDX-License-Identifier: GPL-2.0-or-later
// The diagram picture on screens of every scale (the test runs at QT_SCALE_FACTOR 1, 1.5 and 2,
// with VELTRANA_TEST_SCALE telling it which): at a scale other than 1 the control shows the
// diagram drawn from its vector form at the screen's pixels; at scale 1 it shows the bitmap byte
// for byte; Save Diagram writes the 585 x 321 bitmap whatever the scale, and an opened picture is
// shown as its own pixels.
#include <QAction>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "controls/StringGridR.h"
#include "core/PictureSize.h"
#include "engine/DiagramSvg.h"
#include "engine/Parameters.h"
#include "engine/PictureDrawing.h"
#include "plot/Mapping.h"
#include "plot/QImageSurface.h"
#include "plot/QtTextMeasure.h"
#include "plot/SvgRaster.h"
#include "tests/app/TestPictures.h"
#include "tests/support/MainWindowCase.h"

using namespace veltrana;
using namespace veltrana::test;

namespace {

qreal ExpectedScale() {
  bool ok = false;
  const double scale = qEnvironmentVariable("VELTRANA_TEST_SCALE").toDouble(&ok);
  return ok ? scale : 1.0;
}

// The working file drawn as vectors for a device (curves where their samples lie, labels on top)
// and rendered for the screen, as the control should show it; in a view of page XY when one is given.
QImage VectorFormAt(Page page, const std::string& file, qreal scale, const DiagramSource* view = nullptr) {
  const std::string svg =
      view ? DrawDiagramForDevice(kPictureWidth, kPictureHeight, page, Params(), file, MeasureTextWithQt,
                                  view->Curves, view->View)
           : DrawDiagramForDevice(kPictureWidth, kPictureHeight, page, Params(), file, MeasureTextWithQt);
  return RenderSvgForScreen(QByteArray::fromStdString(svg), scale);
}

QImage Rgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// The same pixels, but for a few steps of a channel: the toolkit's glyphs, once cached, may come
// out a shade apart where a label's edges blend.
bool Alike(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > 8 || std::abs(qGreen(p) - qGreen(q)) > 8 || std::abs(qBlue(p) - qBlue(q)) > 8)
        return false;
    }
  return true;
}

}  // namespace

class SharpPictureTest : public MainWindowCase {
  Q_OBJECT

  // Checks what the control shows now against the bitmap or the vector form of the diagram.
  void CheckShown(Page page, const std::string& file, bool inView = false) {
    TDiagramImage* image = form->Image1;
    const qreal scale = ExpectedScale();
    QCOMPARE(image->devicePixelRatioF(), scale);
    const QPixmap grabbed = image->grab();
    QCOMPARE(grabbed.devicePixelRatio(), scale);
    const QImage shown = image->ShownPicture();
    if (scale == 1) {
      QCOMPARE(shown.devicePixelRatio(), 1.0);
      QCOMPARE(shown, image->Picture());
      QCOMPARE(Rgb32(grabbed.toImage()), image->Picture());
      return;
    }
    QCOMPARE(shown.devicePixelRatio(), scale);
    QCOMPARE(shown.size(), QSize(static_cast<int>(std::ceil(kPictureWidth * scale)),
                                 static_cast<int>(std::ceil(kPictureHeight * scale))));
    QVERIFY(Alike(Rgb32(shown), VectorFormAt(page, file, scale, inView ? &*image->Drawing : nullptr)));
    // What reaches the screen is those pixels, one for one.
    const QImage screen = Rgb32(grabbed.toImage());
    QCOMPARE(screen, Rgb32(shown).copy(QRect(QPoint(0, 0), screen.size())));
    // and not the bitmap stretched: a line one picture pixel wide stays thin.
    QVERIFY(screen != Rgb32(image->Picture().scaled(screen.size())));
  }

 private slots:
  void init() { QVERIFY(StartCaseWithWindow()); }
  void cleanup() { EndCase(); }

  void theStartDiagramAtTheScreensScale() { CheckShown(Page::XY, "FN1001.rlt"); }

  void aNewDiagramIsShownAnew_data() {
    QTest::addColumn<bool>("surface");
    QTest::newRow("curve") << false;
    QTest::newRow("surface") << true;
  }
  void aNewDiagramIsShownAnew() {
    QFETCH(bool, surface);
    (void)form->Image1->ShownPicture();
    if (surface) form->SetActivePage(Page::XYZ);
    (surface ? form->StringGridR2 : form->StringGridR1)->SetCellValue(0, 1, 2.5f);
    form->Button1->click();
    QVERIFY(errors->messages.isEmpty());
    CheckShown(surface ? Page::XYZ : Page::XY, surface ? "FN2001.rlt" : "FN1001.rlt");
  }

  void aZoomedViewIsShownFromItsVectors() {
    const QImage whole = form->Image1->Picture().copy();
    form->ZoomIn1->trigger();
    form->ZoomIn1->trigger();
    QVERIFY(errors->messages.isEmpty());
    QVERIFY(form->Image1->Drawing && form->Image1->Drawing->View);
    QVERIFY(form->Image1->Picture() != whole);
    CheckShown(Page::XY, "FN1001.rlt", /*inView=*/true);
    // Back to the whole view: the diagram as it was drawn at first.
    form->WholeView1->trigger();
    QCOMPARE(form->Image1->Picture(), whole);
    CheckShown(Page::XY, "FN1001.rlt");
  }

  // At every scale the picture itself is the pipeline's, pixel for pixel, for a table of
  // diagrams; at scale 1 it is what the screen shows (CheckShown).
  void thePictureStaysThePipelines_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("start curve") << "start";
    QTest::newRow("another function") << "function";
    QTest::newRow("zoomed view") << "view";
    QTest::newRow("surface") << "surface";
  }
  void thePictureStaysThePipelines() {
    QFETCH(QString, kind);
    if (kind == QStringLiteral("function")) {
      form->ListBox1->setCurrentRow(6);
      form->Button1->click();
    } else if (kind == QStringLiteral("view")) {
      form->ZoomIn1->trigger();
    } else if (kind == QStringLiteral("surface")) {
      form->SetActivePage(Page::XYZ);
      form->Button1->click();
    }
    QVERIFY(errors->messages.isEmpty());
    QVERIFY(form->Image1->Drawing);
    const DiagramSource& d = *form->Image1->Drawing;
    QImage again(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    {
      QImageSurface surface(again);
      SetupCanvas(surface);
      RenderShownDiagram(surface, d.ThePage, d.File, d.Params, d.Curves, d.View);
    }
    QCOMPARE(form->Image1->Picture(), again);
    CheckShown(d.ThePage, d.File, d.View.has_value());
  }

  void saveDiagramWritesTheBitmap() {
    dialogs->saveAnswers << QStringLiteral("pic.bmp");
    form->SaveDiagram1->trigger();
    QVERIFY(errors->messages.isEmpty());
    QImage back;
    QVERIFY(back.loadFromData(ReadBytes("pic.bmp"), "BMP"));
    QCOMPARE(back.size(), QSize(kPictureWidth, kPictureHeight));
    QCOMPARE(back.devicePixelRatio(), 1.0);
    QCOMPARE(Rgb32(back), form->Image1->Picture());
  }

  void anOpenedPictureIsShownAsItsPixels() {
    QVERIFY(TwoColourImage(kPictureWidth, kPictureHeight).save("pic.bmp", "BMP"));
    (void)form->Image1->ShownPicture();
    dialogs->openAnswers << QStringLiteral("pic.bmp");
    form->OpenDiagram1->trigger();
    QVERIFY(errors->messages.isEmpty());
    const QImage shown = form->Image1->ShownPicture();
    QCOMPARE(shown.devicePixelRatio(), 1.0);
    QCOMPARE(shown, TwoColourImage(kPictureWidth, kPictureHeight));
  }
};

QTEST_MAIN(SharpPictureTest)
#include "SharpPictureTest.moc"
