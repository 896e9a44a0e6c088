// SPDX-License-Identifier: GPL-2.0-or-later
// Area through the real window: the value beside the status line equals what analyze area prints,
// the tint under the curve lasts until the next diagram, and a fault ends the command in the error
// box with the picture and the label as they were.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <string>

#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "app/ResultText.h"
#include "controls/EditR.h"
#include "controls/StringGridR.h"
#include "engine/Parameters.h"
#include "plot/AreaFill.h"
#include "plot/CurvePlot.h"
#include "tests/support/MainWindowCase.h"
#include "tests/support/RunCli.h"

using namespace veltrana;
using namespace veltrana::test;

namespace {

QRgb Rgb(Color c) { return qRgb(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF); }

int CountColour(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour ? 1 : 0;
  return n;
}

}  // namespace

class AnswersTest : public MainWindowCase {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(StartCaseWithWindow()); }
  void cleanup() { EndCase(); }

  void areaAsAnalyzeAreaAndTintedUntilTheNextDiagram_data() {
    QTest::addColumn<int>("curve");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QString>("coefficients");
    QTest::newRow("sine") << 6 << 0.0 << 3.0 << 0.0001 << "1,1,0";
    QTest::newRow("gauss") << 15 << -1.5 << 2.5 << 0.001 << "0,1";
    QTest::newRow("below the axis") << 2 << -2.0 << 1.0 << 0.01 << "-0.5,1";
  }
  void areaAsAnalyzeAreaAndTintedUntilTheNextDiagram() {
    QFETCH(int, curve);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, tolerance);
    QFETCH(QString, coefficients);
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(curve);
    const QStringList coefs = coefficients.split(QLatin1Char(','));
    for (int i = 0; i < coefs.size(); ++i) f.StringGridR1->SetCellValue(0, i, coefs[i].toFloat());
    f.Button1->click();
    const QImage plain = f.Image1->Picture().copy();
    f.EditR12->SetXVal(static_cast<float>(a));
    f.EditR13->SetXVal(static_cast<float>(b));
    f.EditR14->SetXVal(static_cast<float>(tolerance));
    f.Area1->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(QLatin1Char('\n'))));

    const CliRun cli = RunCli("analyze area --curve " + std::to_string(curve) + " --coef " +
                              coefficients.toStdString() + " --min " + std::to_string(a) + " --max " +
                              std::to_string(b) + " --x-error " + std::to_string(tolerance));
    QCOMPARE(cli.exitCode, 0);
    QVERIFY(cli.out.size() > 1 && cli.out.back() == '\n' && cli.out.find('\n') == cli.out.size() - 1);
    const Real6 value(std::stold(cli.out));
    const QString expected = QStringLiteral("Area %1 from %2 to %3, error estimate ")
                                 .arg(ResultText(value), ResultText(Real6(a)), ResultText(Real6(b)));
    QVERIFY2(f.AreaLabel1->text().startsWith(expected), qPrintable(f.AreaLabel1->text() + " / " + expected));

    // The tint fills under the curve; the curve and the axes stay whole on top of it.
    const QImage shaded = f.Image1->Picture().copy();
    const QRgb tint = Rgb(LightTint(CurveColors[0]));
    QVERIFY(CountColour(plain, tint) == 0);
    QVERIFY(CountColour(shaded, tint) > 200);
    QCOMPARE(CountColour(shaded, Rgb(CurveColors[0])), CountColour(plain, Rgb(CurveColors[0])));
    QCOMPARE(CountColour(shaded, qRgb(0, 0, 0)), CountColour(plain, qRgb(0, 0, 0)));
    for (int y = 0; y < plain.height(); ++y)
      for (int x = 0; x < plain.width(); ++x)
        if (shaded.pixel(x, y) != plain.pixel(x, y)) QCOMPARE(shaded.pixel(x, y), tint);

    // The next diagram is the plain one again, pixel for pixel, and the label is empty.
    f.Button1->click();
    QCOMPARE(f.Image1->Picture(), plain);
    QVERIFY(f.AreaLabel1->text().isEmpty());
  }

  void areaFaultLeavesEverything() {
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(2);  // A·exp(B·x), A = B = 1
    f.Button1->click();
    f.EditR12->SetXVal(80);
    f.EditR13->SetXVal(90);
    const QImage before = f.Image1->Picture().copy();
    f.Area1->trigger();
    QCOMPARE(errors->messages, QStringList{"Floating point overflow"});
    QCOMPARE(f.Image1->Picture(), before);
    QVERIFY(f.AreaLabel1->text().isEmpty());
    QVERIFY(!Params().Shading);
    const CliRun cli = RunCli("analyze area --curve 2 --min 80 --max 90");
    QCOMPARE(cli.exitCode, 1);
    QVERIFY(cli.out.empty());
    QVERIFY2(cli.err.find("Floating point overflow") != std::string::npos, cli.err.c_str());
  }

  void areaNotOnPageXYZ() {
    TForm1& f = *form;
    f.SetActivePage(Page::XYZ);
    f.Area1->trigger();
    QCOMPARE(errors->messages, QStringList{"Areas are taken on the diagram of page XY"});
  }
};

QTEST_MAIN(AnswersTest)
#include "AnswersTest.moc"
