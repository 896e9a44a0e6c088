// SPDX-License-Identifier: GPL-2.0-or-later
// Where a print puts the drawing: as wide as the printable area, or at the screen's true size when
// asked and it fits, else as large as fits, keeping its shape; and a PDF of a drawing that cannot be
// read is an error.
#include <QTest>
#include <cmath>

#include "core/Errors.h"
#include "engine/DrawingPdf.h"

using namespace veltrana;

class DrawingPdfTest : public QObject {
  Q_OBJECT

 private slots:
  void placeOnPage_data() {
    QTest::addColumn<QRectF>("printable");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<bool>("trueSize");
    QTest::addColumn<QRectF>("placed");
    // 585 x 321 pixels at 96 an inch: 6.09375 x 3.34375 inches.
    QTest::newRow("true size fits at 600 dpi") << QRectF(50, 60, 4800, 6600) << 600.0 << true
                                               << QRectF(50, 60, 3656.25, 2006.25);
    QTest::newRow("true size fits exactly at 96 dpi") << QRectF(0, 0, 585, 321) << 96.0 << true
                                                      << QRectF(0, 0, 585, 321);
    QTest::newRow("true size too wide: the width fills") << QRectF(10, 10, 2000, 6600) << 600.0 << true
                                                         << QRectF(10, 10, 2000, 2000.0 * 321 / 585);
    QTest::newRow("true size too high: the height fills") << QRectF(0, 0, 4800, 1000) << 600.0 << true
                                                          << QRectF(0, 0, 1000.0 * 585 / 321, 1000);
    QTest::newRow("fitted: the width fills at 600 dpi") << QRectF(50, 60, 4800, 6600) << 600.0 << false
                                                        << QRectF(50, 60, 4800, 4800.0 * 321 / 585);
    QTest::newRow("fitted: the width fills at 96 dpi") << QRectF(0, 0, 700, 900) << 96.0 << false
                                                       << QRectF(0, 0, 700, 700.0 * 321 / 585);
    QTest::newRow("fitted, too high: the height fills") << QRectF(0, 0, 4800, 1000) << 600.0 << false
                                                        << QRectF(0, 0, 1000.0 * 585 / 321, 1000);
  }
  void placeOnPage() {
    QFETCH(QRectF, printable);
    QFETCH(double, dpi);
    QFETCH(bool, trueSize);
    QFETCH(QRectF, placed);
    const QRectF got = PlaceOnPage(585, 321, printable, dpi, trueSize);
    QVERIFY2(std::abs(got.left() - placed.left()) < 1e-6 && std::abs(got.top() - placed.top()) < 1e-6 &&
                 std::abs(got.width() - placed.width()) < 1e-6 && std::abs(got.height() - placed.height()) < 1e-6,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(got.left()).arg(got.top()).arg(got.width()).arg(got.height())));
    QVERIFY(got.width() <= printable.width() + 1e-9 && got.height() <= printable.height() + 1e-9);
  }

  void unreadableDrawingIsAnError() {
    QVERIFY_THROWS_EXCEPTION(InOutError, DrawingAsPdf("<svg"));
  }
};

QTEST_MAIN(DrawingPdfTest)
#include "DrawingPdfTest.moc"
