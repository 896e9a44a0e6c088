// SPDX-License-Identifier: GPL-2.0-or-later
// An SVG drawing rendered for a screen's scale: as many device pixels as the scale covers, the
// device pixel ratio set, and what is drawn at the document's units landing on the scaled pixels.
#include <QTest>
#include <cmath>

#include "plot/SvgRaster.h"

using namespace veltrana;

namespace {

// A 10 x 8 document, white, with a black bar one unit high from y = 4 to 5 across it.
const QByteArray kBar =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"8\" viewBox=\"0 0 10 8\">"
    "<rect x=\"0\" y=\"4\" width=\"10\" height=\"1\" fill=\"#000000\"/></svg>";

bool Black(QRgb p) { return qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40; }
bool White(QRgb p) { return qRed(p) > 215 && qGreen(p) > 215 && qBlue(p) > 215; }

}  // namespace

class SvgRasterTest : public QObject {
  Q_OBJECT

 private slots:
  void rendersAtTheScreensScale_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("firstBarRow");
    QTest::addColumn<int>("lastBarRow");
    QTest::newRow("1") << 1.0 << QSize(10, 8) << 4 << 4;
    QTest::newRow("1.25") << 1.25 << QSize(13, 10) << 5 << 5;  // the bar covers 5 to 6.25
    QTest::newRow("1.5") << 1.5 << QSize(15, 12) << 6 << 6;    // 6 to 7.5
    QTest::newRow("2") << 2.0 << QSize(20, 16) << 8 << 9;
  }
  void rendersAtTheScreensScale() {
    QFETCH(double, scale);
    QFETCH(QSize, size);
    QFETCH(int, firstBarRow);
    QFETCH(int, lastBarRow);
    const QImage image = RenderSvgForScreen(kBar, scale);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.devicePixelRatio(), scale);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    const int x = size.width() / 2;
    for (int y = firstBarRow; y <= lastBarRow; ++y) QVERIFY2(Black(image.pixel(x, y)), qPrintable(QString::number(y)));
    QVERIFY(White(image.pixel(x, firstBarRow - 1)));
    // Below the bar: white from the first row it does not touch at all.
    const int clear = static_cast<int>(std::ceil(5 * scale));
    QVERIFY(White(image.pixel(x, clear)));
    QVERIFY(White(image.pixel(x, size.height() - 1)));
  }

  void aDocumentThatCannotBeReadGivesNothing() {
    QVERIFY(RenderSvgForScreen("<svg", 2).isNull());
    QVERIFY(RenderSvgForScreen(kBar, 0).isNull());
  }
};

QTEST_MAIN(SvgRasterTest)
#include "SvgRasterTest.moc"
