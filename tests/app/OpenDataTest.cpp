// SPDX-License-Identifier: GPL-2.0-or-later
// File > Open Data... and Remove Data through the real window with scripted dialogs: the points
// drawn in the colour after the curve's, named in the readout, kept by Diagram, one step to undo,
// and the faults shown in the one error box with nothing changed.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "windows/Dialogs.h"
#include "engine/DiagramView.h"
#include "plot/CurvePlot.h"
#include "tests/support/MainWindowCase.h"

using namespace veltrana;
using namespace veltrana::test;

namespace {

QRgb Rgb(Color c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

int CountColour(const QImage& image, Color colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == Rgb(colour);
  return n;
}

bool Write(const QString& path, const QByteArray& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

}  // namespace

class OpenDataTest : public MainWindowCase {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(StartCaseWithWindow());
    QVERIFY(Write(QStringLiteral("m.txt"), "x y s\n1 2 0.5\n-1 -2 0.5\n"));
  }
  void cleanup() { EndCase(); }

  void openDataDrawsThePointsKeepsThemAndUndoesInOneStep() {
    TForm1& f = *form;
    f.Button1->click();  // the diagram as Diagram samples it from the boxes
    const QImage before = f.Image1->Picture().copy();
    QCOMPARE(CountColour(before, clGreen), 0);
    dialogs->openAnswers << QStringLiteral("m.txt");
    dialogs->dataAnswers << DataChoice{DataColumns{1, 2, 3}, true};
    f.OpenData1->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    // The data files are the filter the dialog opens with; every file is the second.
    QCOMPARE(ToQtFilter(dialogs->openFilters.last()).split(QStringLiteral(";;")),
             QStringList({QStringLiteral("Data files (*.txt *.dat *.csv *.tsv)"), QStringLiteral("All (*)")}));
    QCOMPARE(dialogs->dataProposals.last().Columns.X, 1);
    QCOMPARE(dialogs->dataProposals.last().Columns.Y, 2);
    QCOMPARE(dialogs->dataProposals.last().Columns.Sigma, 0);
    QVERIFY(!dialogs->dataProposals.last().ErrorBars);
    const QImage shown = f.Image1->Picture().copy();
    // Two squares with their bars and the legend's stroke, in the second colour.
    QVERIFY2(CountColour(shown, clGreen) > 2 * 16 + 32, qPrintable(QString::number(CountColour(shown, clGreen))));

    // The readout names the point under the mouse: world (1, 2) is pixel (382, 71).
    f.Image1PointerMoved(QPoint(383, 72));
    QVERIFY2(f.StatusLine1->text().contains(QStringLiteral("m.txt: x 1.0000, y 2.0000")) ||
                 f.StatusLine1->text().contains(QStringLiteral("m.txt: x 1,0000, y 2,0000")),
             qPrintable(f.StatusLine1->text()));

    f.Button1->click();  // Diagram keeps the points
    QCOMPARE(f.Image1->Picture(), shown);
    f.Undo1->trigger();  // Diagram changed nothing: the step back is Open Data's
    QCOMPARE(f.Image1->Picture(), before);
    f.Redo1->trigger();
    QCOMPARE(f.Image1->Picture(), shown);
    f.RemoveData1->trigger();
    QCOMPARE(f.Image1->Picture(), before);
    f.Undo1->trigger();
    QCOMPARE(f.Image1->Picture(), shown);
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
  }

  // Points far outside the axes (Misra1a's lie at X 77..760, Y 10..82) get a view that holds them
  // and the axes; Home gives the start picture back and undo the window before them. Points within
  // the axes leave the picture as it was but for their markers.
  void pointsOutsideThePictureAreShown() {
    TForm1& f = *form;
    f.Button1->click();
    const QImage before = f.Image1->Picture().copy();
    QVERIFY(Write(QStringLiteral("far.txt"), "77.6 10.07\n239.9 24.92\n500 60\n760 82\n"));
    dialogs->openAnswers << QStringLiteral("far.txt");
    dialogs->dataAnswers << DataChoice{};
    f.OpenData1->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    QVERIFY(f.View());
    QVERIFY(Extended(f.View()->X.Min) <= -3 && Extended(f.View()->X.Max) >= 760);
    QVERIFY(Extended(f.View()->Y.Min) <= -3 && Extended(f.View()->Y.Max) >= 82);
    // Whole squares in the second colour: the points but the last, which the legend's box covers
    // in the top right corner, and the legend's marker.
    const QImage shown = f.Image1->Picture().copy();
    QVERIFY2(CountColour(shown, clGreen) >= 4 * 16, qPrintable(QString::number(CountColour(shown, clGreen))));
    // The curve Y = 1 reaches across the new view: sampled afresh, red at both ends of the plot.
    const Mapping2D m = MappingOfView(Params().ThePanes[1], *f.View());
    for (const Extended u : {0.0L, 700.0L}) {
      const PixelPoint p = m.ToPixel(u, 1);
      int red = 0;
      for (int dy = -1; dy <= 1; ++dy) red += shown.pixel(int(p.X), int(p.Y) + dy) == Rgb(clRed);
      QVERIFY2(red > 0, qPrintable(QString::number(double(u))));
    }
    f.WholeView1Click();  // Home
    QVERIFY(!f.View());
    f.Undo1->trigger();  // back to the view with the points
    f.Undo1->trigger();  // back to before them
    QVERIFY(f.TheDiagram().Data.empty());
    QCOMPARE(f.Image1->Picture(), before);

    // Points inside: the same picture with the markers, the view untouched.
    dialogs->openAnswers << QStringLiteral("m.txt");
    dialogs->dataAnswers << DataChoice{};
    f.OpenData1->trigger();
    QVERIFY(!f.View());
    const QImage inside = f.Image1->Picture();
    int changed = 0;
    for (int y = 0; y < inside.height(); ++y)
      for (int x = 0; x < inside.width(); ++x)
        changed += inside.pixel(x, y) != before.pixel(x, y) && inside.pixel(x, y) != Rgb(clGreen);
    // Only the legend's white box and black frame and names join the green.
    QVERIFY2(changed < 2500, qPrintable(QString::number(changed)));
    QVERIFY(errors->messages.isEmpty());
  }

  void cancelledOrFaultyDataChangesNothing_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("columnsAnswered");
    QTest::addColumn<int>("columnY");
    QTest::addColumn<QString>("message");
    QTest::newRow("file dialog cancelled") << QString() << false << 2 << QString();
    QTest::newRow("columns cancelled") << QStringLiteral("m.txt") << false << 2 << QString();
    QTest::newRow("no such file") << QStringLiteral("none.txt") << true << 2 << QStringLiteral("none.txt: File not found");
    QTest::newRow("no such column") << QStringLiteral("m.txt") << true << 7 << QStringLiteral("m.txt");
  }
  void cancelledOrFaultyDataChangesNothing() {
    QFETCH(QString, file);
    QFETCH(bool, columnsAnswered);
    QFETCH(int, columnY);
    QFETCH(QString, message);
    TForm1& f = *form;
    const QImage before = f.Image1->Picture().copy();
    if (!file.isEmpty()) dialogs->openAnswers << file;
    if (columnsAnswered) dialogs->dataAnswers << DataChoice{DataColumns{1, columnY, 0}, false};
    f.OpenData1->trigger();
    QCOMPARE(f.Image1->Picture(), before);
    QVERIFY(!f.Undo1->isEnabled());
    if (message.isEmpty()) {
      QVERIFY(errors->messages.isEmpty());
    } else {
      QCOMPARE(errors->messages.size(), 1);
      QVERIFY2(errors->messages.front().contains(message), qPrintable(errors->messages.front()));
    }
  }

  void pageXyzRefusesThePoints() {
    TForm1& f = *form;
    f.SetActivePage(Page::XYZ);
    dialogs->openAnswers << QStringLiteral("m.txt");
    dialogs->dataAnswers << DataChoice{};
    f.OpenData1->trigger();
    QCOMPARE(errors->messages.size(), 1);
    QVERIFY2(errors->messages.front().startsWith(QStringLiteral("Measured points are drawn in the diagram of page XY")),
             qPrintable(errors->messages.front()));
  }
};

QTEST_MAIN(OpenDataTest)
#include "OpenDataTest.moc"
