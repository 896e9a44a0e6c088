// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/QImageSurface.h"

#include <QImage>
#include <QtTest>

#include "plot/CoordinateSystems.h"
#include "plot/Mapping.h"

using namespace veltrana;

// Checks that a QImageSurface draws straight into the QImage it is given, using the same drawing
// calls and edge rules as the raster surface. Each private slot is run by Qt Test as a separate
// test with its own image. Pixels are mostly read back through QImage itself, so the colour
// conversion is checked independently of the surface's GetPixel.
class QImageSurfaceTest : public QObject {
  Q_OBJECT

 private slots:
  void drawsIntoTheImagesOwnBits() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    // constBits never detaches the image, so the address changes only if something else has made
    // the image copy its data.
    const uchar* before = image.constBits();
    QImageSurface s(image);
    s.Pen.Colour = clRed;
    s.MoveTo(2, 5);
    s.LineTo(6, 5);
    s.SetPixel(10, 10, clGreen);
    s.Brush.Colour = clSilver;
    s.FillRect(20, 20, 23, 22);
    QCOMPARE(image.constBits(), before);
    // 96 dpi expressed per metre: 96 / 0.0254 is about 3780.
    QCOMPARE(image.dotsPerMeterX(), 3780);
    QCOMPARE(image.pixel(2, 5), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(5, 5), qRgb(255, 0, 0));
    // The end pixel of LineTo stays white, as do the right column and bottom row limits of
    // FillRect: 20..23 fills columns 20..22.
    QCOMPARE(image.pixel(6, 5), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(10, 10), qRgb(0, 128, 0));
    QCOMPARE(image.pixel(22, 21), qRgb(192, 192, 192));
    QCOMPARE(image.pixel(23, 21), qRgb(255, 255, 255));
    QCOMPARE(s.GetPixel(10, 10), clGreen);
  }

  // With a solid brush the text cell takes the brush colour and the glyphs are dark; the cell of
  // an 8-point font at 96 dpi is about 11 to 15 pixels high.
  void textOnItsCell() {
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    QImageSurface s(image);
    SetupCanvas(s);
    s.Brush.Colour = clWhite;
    s.TextOut(10, 10, "-1.0");
    QCOMPARE(s.Texts().size(), std::size_t{1});
    QCOMPARE(s.Texts()[0].Text, std::string("-1.0"));
    int whiteRows = 0, dark = 0, whiteLeft = 0;
    for (int y = 0; y < image.height(); ++y) {
      bool rowWhite = false;
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        if (p == qRgb(255, 255, 255)) rowWhite = true;
        if (x >= 10 && y >= 10 && y < 25 && x < 40 && qGray(p) < 128) ++dark;
        // White to the left of or above (10, 10) would mean that the cell spills over its origin.
        if (p == qRgb(255, 255, 255) && (x < 10 || y < 10)) ++whiteLeft;
      }
      whiteRows += rowWhite;
    }
    QVERIFY2(whiteRows >= 11 && whiteRows <= 15, qPrintable(QString::number(whiteRows)));
    QVERIFY(dark > 5);
    QCOMPARE(whiteLeft, 0);
    QCOMPARE(image.pixel(10, 10), qRgb(255, 255, 255));
  }

  void axesOnAQImage() {
    QImage image(585, 321, QImage::Format_RGB32);
    QImageSurface s(image);
    SetupCanvas(s);
    // A new QImage has uninitialised pixels, so it must be cleared before dark pixels can be
    // counted.
    ClearImage(s);
    DrawAxes2D(s, Pane{0, 0, 585, 321}, AxisRange{Real6(-3), Real6(3), Real6(1)},
               AxisRange{Real6(-3), Real6(3), Real6(1)}, clBlack);
    // Column 204 is the position of x = -1, 293 - 89, and row 163 lies two below the axis origin
    // at row 161.
    QCOMPARE(image.pixel(204, 163), qRgb(0, 0, 0));
    QCOMPARE(s.Texts().size(), std::size_t{13});
    int dark = 0;  // glyphs of '-1.0' right of (194, 167)
    for (int y = 167; y < 182; ++y)
      for (int x = 194; x < 220; ++x) dark += qGray(image.pixel(x, y)) < 128;
    QVERIFY(dark > 5);
  }
};

// Supplies main and creates the application object that Qt needs for fonts. The moc include below
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(QImageSurfaceTest)
#include "QImageSurfaceTest.moc"
