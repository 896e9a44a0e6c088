// SPDX-License-Identifier: GPL-2.0-or-later
// The ends of a view's ranges in the status line: fixed point as ever for an ordinary view, the
// scientific form of the view's axis labels where these are, on both sides of either threshold.
#include <QLocale>
#include <QTest>

#include "app/ViewEndText.h"

using namespace veltrana;

namespace {

// The text with the locale's decimal point for each '.'.
QString Local(QString text) { return text.replace(QLatin1Char('.'), QLocale().decimalPoint()); }

}  // namespace

class ViewEndTextTest : public QObject {
  Q_OBJECT

 private slots:
  void endsOfAView_data() {
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QString>("minText");
    QTest::addColumn<QString>("maxText");
    QTest::newRow("ordinary") << -3.0 << 3.0 << Local("-3.0000") << Local("3.0000");
    QTest::newRow("a deep zoom") << 0.1234 << 0.12341 << Local("0.1234000") << Local("0.1234100");
    QTest::newRow("largest just below 1e-4") << 0.0 << 9.9e-5 << "0" << Local("9.9e-5");
    QTest::newRow("largest just above 1e-4") << 0.0 << 1.1e-4 << Local("0.000000") << Local("0.000110");
    QTest::newRow("largest just below 1e10") << 0.0 << 9.9e9 << Local("0.0000") << Local("9.9000000E+09");
    QTest::newRow("largest 1e10") << 0.0 << 1e10 << "0" << "1e10";
    QTest::newRow("largest -1e10") << -1e10 << 0.0 << "-1e10" << "0";
    QTest::newRow("tiny") << -2.5e-8 << 2.5e-8 << Local("-2.5e-8") << Local("2.5e-8");
    QTest::newRow("huge") << -1e30 << 1e30 << "-1e30" << "1e30";
    QTest::newRow("a deep zoom of a huge view")
        << 1.2345678e20 << 1.2345679e20 << Local("1.2345678e20") << Local("1.2345679e20");
  }
  void endsOfAView() {
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QString, minText);
    QFETCH(QString, maxText);
    const AxisRange range{Real6(min), Real6(max), Real6(1.0L)};
    QCOMPARE(ViewEnd(range.Min, range), minText);
    QCOMPARE(ViewEnd(range.Max, range), maxText);
  }
};

QTEST_MAIN(ViewEndTextTest)
#include "ViewEndTextTest.moc"
