// SPDX-License-Identifier: GPL-2.0-or-later
// Views of page XY through the real window: the wheel, a drag, a Shift rectangle and the keys give
// the view ranges they should and change no parameter, control or file; Home gives the dialog's
// picture again byte for byte; a view is the picture render draws for it; the trace steps sample by
// sample; Sample This View samples the view's X range.
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QImage>
#include <QLabel>
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>
#include <charconv>

#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "app/PictureGestures.h"
#include "app/ResultText.h"
#include "controls/EditR.h"
#include "controls/StringGridR.h"
#include "engine/Parameters.h"
#include "tests/app/TestPictures.h"
#include "tests/support/MainWindowCase.h"
#include "tests/support/RunCli.h"

using namespace veltrana;
using namespace veltrana::test;

namespace {

// The default picture: 535 x 271 inner pixels for -3..3 on both axes, world 0 at pixel (293, 161).
constexpr Extended kPixelsPerX = 535.0L / 6, kPixelsPerY = 271.0L / 6;
constexpr int kOriginX = 293, kOriginY = 161;
Extended WorldX(int px) { return (px - kOriginX) / kPixelsPerX; }
Extended WorldY(int py) { return (kOriginY - py) / kPixelsPerY; }

void Wheel(QWidget* w, QPoint at, int notches) {
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

// Exactly, as render's options take it back.
std::string Exact(Real6 v) {
  char text[64];
  const auto r = std::to_chars(text, text + sizeof text, static_cast<Extended>(v));
  return std::string(text, r.ptr);
}

Real6 Record(const QByteArray& file, qsizetype n) {
  return Real6::FromBytes(reinterpret_cast<const std::uint8_t*>(file.constData()) + 6 * n);
}

}  // namespace

class DiagramViewsTest : public MainWindowCase {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(StartCaseWithWindow()); }
  void cleanup() { EndCase(); }

  void gesturesGiveTheirRanges_data() {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<double>("xMin");
    QTest::addColumn<double>("xMax");
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    // Zooms about a point keep it where it is: the origin here.
    QTest::newRow("wheel up a notch at the origin") << "wheel+1" << -2.4 << 2.4 << -2.4 << 2.4;
    QTest::newRow("wheel down two notches") << "wheel-2" << -4.6875 << 4.6875 << -4.6875 << 4.6875;
    // Off the origin, below and left of it: the world point under the pointer stays under it, Y
    // counted upwards from the pixels' downward rows (a Y taken the other way round would zoom
    // about (u, -v) and shift the range by about 0.8).
    {
      const Extended u = WorldX(204), v = WorldY(251), f = 1.25L;
      QTest::newRow("wheel up a notch at lower left")
          << "wheel+1 at 204,251" << double(u - (u + 3) / f) << double(u + (3 - u) / f) << double(v - (v + 3) / f)
          << double(v + (3 - v) / f);
    }
    {
      const Extended u = WorldX(471), v = WorldY(71), f = 1 / (1.25L * 1.25L);
      QTest::newRow("wheel down two notches at upper right")
          << "wheel-2 at 471,71" << double(u - (u + 3) / f) << double(u + (3 - u) / f) << double(v - (v + 3) / f)
          << double(v + (3 - v) / f);
    }
    const double dx = static_cast<double>(89 / kPixelsPerX), dy = static_cast<double>(45 / kPixelsPerY);
    QTest::newRow("drag 89 right, 45 down") << "drag" << -3 - dx << 3 - dx << -3 + dy << 3 + dy;
    QTest::newRow("shift rectangle") << "rectangle" << double(WorldX(204)) << double(WorldX(471))
                                     << double(WorldY(251)) << double(WorldY(71));
    QTest::newRow("plus") << "+" << -1.5 << 1.5 << -1.5 << 1.5;
    QTest::newRow("minus") << "-" << -6.0 << 6.0 << -6.0 << 6.0;
    QTest::newRow("right arrow") << "right" << -2.4 << 3.6 << -3.0 << 3.0;
    QTest::newRow("up arrow") << "up" << -3.0 << 3.0 << -2.4 << 3.6;
    QTest::newRow("menu zoom in then out") << "menu" << -3.0 << 3.0 << -3.0 << 3.0;
  }

  void gesturesGiveTheirRanges() {
    QFETCH(QString, gesture);
    QFETCH(double, xMin);
    QFETCH(double, xMax);
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    TForm1& f = *form;
    const WorkingParameters before = Params();
    const QByteArray file = ReadBytes(QStringLiteral("FN1001.rlt"));
    // A coefficient typed but not drawn: a gesture that ran Diagram would sample it.
    f.StringGridR1->SetCellValue(0, 0, 2);
    f.Image1->setFocus();
    const QPoint origin(kOriginX, kOriginY);
    if (gesture == "wheel+1") Wheel(f.Image1, origin, 1);
    if (gesture == "wheel-2") Wheel(f.Image1, origin, -2);
    if (gesture == "wheel+1 at 204,251") Wheel(f.Image1, QPoint(204, 251), 1);
    if (gesture == "wheel-2 at 471,71") Wheel(f.Image1, QPoint(471, 71), -2);
    if (gesture == "drag" || gesture == "rectangle") {
      const Qt::KeyboardModifiers mods = gesture == "drag" ? Qt::NoModifier : Qt::ShiftModifier;
      const QPoint from = gesture == "drag" ? origin : QPoint(204, 251), to = gesture == "drag" ? origin + QPoint(89, 45) : QPoint(471, 71);
      QTest::mousePress(f.Image1, Qt::LeftButton, mods, from);
      QTest::mouseMove(f.Image1, (from + to) / 2);
      QTest::mouseMove(f.Image1, to);
      QTest::mouseRelease(f.Image1, Qt::LeftButton, mods, to);
    }
    if (gesture == "+") QTest::keyClick(f.Image1, Qt::Key_Plus);
    if (gesture == "-") QTest::keyClick(f.Image1, Qt::Key_Minus);
    if (gesture == "right") QTest::keyClick(f.Image1, Qt::Key_Right);
    if (gesture == "up") QTest::keyClick(f.Image1, Qt::Key_Up);
    if (gesture == "menu") {
      f.ZoomIn1->trigger();
      f.ZoomOut1->trigger();
    }
    QVERIFY(errors->messages.isEmpty());
    QVERIFY(f.View().has_value());
    QVERIFY(f.Image1->Drawing && f.Image1->Drawing->View);
    const ViewRanges& v = *f.View();
    const double tolerance = 1e-9;
    QVERIFY2(std::abs(double(v.X.Min) - xMin) < tolerance, qPrintable(QString::number(double(v.X.Min), 'g', 15)));
    QVERIFY2(std::abs(double(v.X.Max) - xMax) < tolerance, qPrintable(QString::number(double(v.X.Max), 'g', 15)));
    QVERIFY2(std::abs(double(v.Y.Min) - yMin) < tolerance, qPrintable(QString::number(double(v.Y.Min), 'g', 15)));
    QVERIFY2(std::abs(double(v.Y.Max) - yMax) < tolerance, qPrintable(QString::number(double(v.Y.Max), 'g', 15)));
    // No parameter, no box, no file changed, and no Diagram ran.
    QCOMPARE(Params().AxisX.Min, before.AxisX.Min);
    QCOMPARE(Params().AxisY.Max, before.AxisY.Max);
    QCOMPARE(Params().SampleX.Min, before.SampleX.Min);
    QCOMPARE(Params().CurveCoefficients[0], before.CurveCoefficients[0]);
    QCOMPARE(f.EditR1->text(), QStringLiteral("-2") + QLocale().decimalPoint() + QStringLiteral("0000"));
    QCOMPARE(ReadBytes(QStringLiteral("FN1001.rlt")), file);
    QVERIFY(f.ViewLine1->text().startsWith(QStringLiteral("View X ")));
  }

  // Zooming in stops where a Real6 could no longer tell the view's pixels apart: an axis keeps
  // its range once halving it would leave it no wider than 1e-9 of its distance from 0 (here
  // about the origin, so 1e-9), and more zooms change nothing and fail nowhere.
  void zoomingInStopsAtItsLimit() {
    TForm1& f = *form;
    f.Image1->setFocus();
    for (int i = 0; i < 40; ++i) QTest::keyClick(f.Image1, Qt::Key_Plus);
    QVERIFY(f.View());
    const ViewRanges limit = *f.View();
    for (const AxisRange& r : {limit.X, limit.Y}) {
      const Extended width = Extended(r.Max) - r.Min;
      QVERIFY2(width > 1e-9L && width <= 2.0001e-9L, qPrintable(QString::number(double(width), 'g', 17)));
    }
    for (int i = 0; i < 5; ++i) QTest::keyClick(f.Image1, Qt::Key_Plus);
    Wheel(f.Image1, QPoint(kOriginX, kOriginY), 10);
    QVERIFY(f.View()->X.Min == limit.X.Min && f.View()->X.Max == limit.X.Max);
    QVERIFY(f.View()->Y.Min == limit.Y.Min && f.View()->Y.Max == limit.Y.Max);
    QVERIFY(errors->messages.isEmpty());
    // Zooming out again leaves the limit at once, twice as wide.
    QTest::keyClick(f.Image1, Qt::Key_Minus);
    const Extended ratio = (Extended(f.View()->X.Max) - f.View()->X.Min) / (Extended(limit.X.Max) - limit.X.Min);
    QVERIFY2(std::fabs(ratio - 2) < 1e-6L, qPrintable(QString::number(double(ratio), 'g', 17)));
  }

  void homeGivesTheDialogsPictureByteForByte() {
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(6);
    f.Button1->click();
    const QImage original = f.Image1->Picture().copy();
    f.Image1->setFocus();
    QTest::keyClick(f.Image1, Qt::Key_Plus);
    Wheel(f.Image1, QPoint(400, 100), 3);
    QTest::keyClick(f.Image1, Qt::Key_Left);
    QVERIFY(f.Image1->Picture() != original);
    QTest::keyClick(f.Image1, Qt::Key_Home);
    QVERIFY(!f.View());
    QCOMPARE(f.Image1->Picture(), original);
    QVERIFY(f.ViewLine1->text().isEmpty());
    // The menu's Whole View too, and a click still draws the diagram in the view it shows.
    f.ZoomIn1->trigger();
    f.WholeView1->trigger();
    QCOMPARE(f.Image1->Picture(), original);
    QVERIFY(errors->messages.isEmpty());
  }

  void aClickDrawsTheDiagramAndKeepsTheView() {
    TForm1& f = *form;
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.Image1->setFocus();
    QTest::keyClick(f.Image1, Qt::Key_Plus);
    const ViewRanges view = *f.View();
    f.EditR7->setFocus();
    f.StringGridR1->SetCellValue(0, 0, 2);  // A = 2: the polynomial is 2 + X
    QTest::mouseClick(f.Image1, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(Params().CurveCoefficients[0], Real6(2.0L));
    QVERIFY(f.View() && f.View()->X.Min == view.X.Min && f.View()->Y.Max == view.Y.Max);
    QVERIFY(f.Image1->hasFocus());
  }

  void theWindowsViewIsRendersPicture_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("keys");
    QTest::newRow("sine, zoomed and panned") << 6 << "++>^";
    QTest::newRow("tangent off the origin") << 7 << "+>>>>>^^^^";
    QTest::newRow("exponential, zoomed out") << 2 << "--";
  }

  void theWindowsViewIsRendersPicture() {
    QFETCH(int, row);
    QFETCH(QString, keys);
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(row);
    f.Button1->click();
    f.Image1->setFocus();
    for (const QChar k : keys) {
      const int key = k == '+' ? Qt::Key_Plus : k == '-' ? Qt::Key_Minus : k == '>' ? Qt::Key_Right : Qt::Key_Up;
      QTest::keyClick(f.Image1, static_cast<Qt::Key>(key));
    }
    QVERIFY(errors->messages.isEmpty());
    QVERIFY(f.View());
    const ViewRanges v = *f.View();
    // A view past the sampled range is drawn from its own samples: render draws the same from them.
    QVERIFY(f.Image1->Drawing);
    const std::string drawn = f.Image1->Drawing->File;
    QCOMPARE(drawn == "FN1001.rlt", v.X.Min >= Params().SampleX.Min && v.X.Max <= Params().SampleX.Max);
    const CliRun r = RunCli("render '" + drawn + "' --page XY --view-x=" + Exact(v.X.Min) + "," + Exact(v.X.Max) +
                            " --view-y=" + Exact(v.Y.Min) + "," + Exact(v.Y.Max) + " -o view.png");
    QVERIFY2(r.exitCode == 0, r.err.c_str());
    const QImage rendered(QStringLiteral("view.png"));
    QCOMPARE(rendered.convertToFormat(QImage::Format_RGB32), f.Image1->Picture().convertToFormat(QImage::Format_RGB32));
  }

  // Eight zooms by 2 leave 0.0234 of each axis, and ten tenths right and up put the view between
  // the samples at 0 and 0.05, over the sine: it is still drawn across the view, as render draws it.
  void aViewNarrowerThanAStepShowsTheLine() {
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(6);
    f.Button1->click();
    f.Image1->setFocus();
    for (int i = 0; i < 8; ++i) QTest::keyClick(f.Image1, Qt::Key_Plus);
    for (int i = 0; i < 10; ++i) QTest::keyClick(f.Image1, Qt::Key_Right);
    for (int i = 0; i < 10; ++i) QTest::keyClick(f.Image1, Qt::Key_Up);
    QVERIFY(errors->messages.isEmpty());
    QVERIFY(f.View() && f.View()->X.Min > 0 && f.View()->X.Max < 0.05);
    const QImage picture = f.Image1->Picture().convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) red += (picture.pixel(x, y) & 0xFFFFFFu) == 0xFF0000u;
    QVERIFY2(red >= 535, QByteArray::number(red));
    const ViewRanges v = *f.View();
    const CliRun r = RunCli("render FN1001.rlt --page XY --view-x=" + Exact(v.X.Min) + "," + Exact(v.X.Max) +
                            " --view-y=" + Exact(v.Y.Min) + "," + Exact(v.Y.Max) + " -o view.png");
    QVERIFY2(r.exitCode == 0, r.err.c_str());
    QCOMPARE(QImage(QStringLiteral("view.png")).convertToFormat(QImage::Format_RGB32), picture);
  }

  void aDeepZoomStillTellsItsEndsApart() {
    TForm1& f = *form;
    Wheel(f.Image1, QPoint(382, 116), 60);  // about 9e-6 wide
    QVERIFY(f.View());
    const QString text = f.ViewLine1->text();
    const QRegularExpression ends(QStringLiteral("View X (\\S+) to (\\S+), Y (\\S+) to ([^&]+)"));
    const QRegularExpressionMatch m = ends.match(text);
    QVERIFY2(m.hasMatch(), qPrintable(text));
    QVERIFY2(m.captured(1) != m.captured(2) && m.captured(3) != m.captured(4), qPrintable(text));
    QVERIFY2(m.captured(1).size() > 8, qPrintable(text));
  }

  void aViewBeyondTheSamplingLimitsIsRefused() {
    TForm1& f = *form;
    f.Image1->setFocus();
    for (int i = 0; i < 6; ++i) QTest::keyClick(f.Image1, Qt::Key_Minus);  // -192 to 192
    for (int i = 0; i < 8; ++i) QTest::keyClick(f.Image1, Qt::Key_Right);  // 115.2 to 499.2
    const QByteArray file = ReadBytes(QStringLiteral("FN1001.rlt"));
    f.SampleThisView1->trigger();
    QCOMPARE(errors->messages, QStringList{"The view lies outside the sampling range of -100 to 100"});
    QCOMPARE(ReadBytes(QStringLiteral("FN1001.rlt")), file);
    QCOMPARE(f.EditR1->text(), QStringLiteral("-2") + QLocale().decimalPoint() + QStringLiteral("0000"));
    // Half inside: the part within the boxes' limits is sampled.
    for (int i = 0; i < 3; ++i) QTest::keyClick(f.Image1, Qt::Key_Left);  // 0 to 384
    f.SampleThisView1->trigger();
    QCOMPARE(errors->messages.size(), 1);
    QCOMPARE(f.EditR2->text(), QStringLiteral("100") + QLocale().decimalPoint() + QStringLiteral("0000"));
  }

  // Copy Diagram takes what is shown: the view's pixels and its drawing, with the view's labels.
  void copyDiagramTakesTheView() {
    TForm1& f = *form;
    f.Image1->setFocus();
    QTest::keyClick(f.Image1, Qt::Key_Plus);  // -1.5 to 1.5: ticks every 0.5
    f.CopyDiagram1->trigger();
    QVERIFY(errors->messages.isEmpty());
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasImage());
    QCOMPARE(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32), f.Image1->Picture());
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    QVERIFY(svg.contains(">-0.5<"));
    QVERIFY(svg.contains(">1.5<"));
    QVERIFY(!svg.contains("<image"));  // drawn as vectors, not given as its pixels
  }

  void traceStepsSampleBySample() {
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(6);  // sin
    f.Button1->click();
    f.AddDerivative1->trigger();   // cos
    QVERIFY(errors->messages.isEmpty());
    const QByteArray file = ReadBytes(QStringLiteral("FN1001.rlt"));
    // Position k of the file: its X accumulated from the header, curve c's value at record 4 + 2k + c.
    const auto x = [&](int k) {
      Real6 at = Record(file, 0);
      for (int i = 0; i < k; ++i) at = Real6(at + Record(file, 2));
      return at;
    };
    f.Image1->setFocus();
    QTest::keyClick(f.Image1, Qt::Key_T);
    QVERIFY(f.Trace());
    QCOMPARE(f.Trace()->Curve, 0);
    // Nearest to the centre, X = 0: 40 steps of 0.05 from -2.
    QCOMPARE(f.Trace()->Position, 40);
    const struct {
      Qt::Key key;
      int position, curve;
    } steps[] = {{Qt::Key_Right, 41, 0}, {Qt::Key_Right, 42, 0}, {Qt::Key_PageUp, 52, 0},   {Qt::Key_Left, 51, 0},
                 {Qt::Key_Up, 51, 1},    {Qt::Key_PageDown, 41, 1}, {Qt::Key_Down, 41, 0}, {Qt::Key_Up, 41, 1}};
    for (const auto& s : steps) {
      QTest::keyClick(f.Image1, s.key);
      QCOMPARE(f.Trace()->Position, s.position);
      QCOMPARE(f.Trace()->Curve, s.curve);
      const QString text = f.ViewLine1->text();
      QVERIFY2(text.contains(QStringLiteral("X ") + ResultText(x(s.position))), qPrintable(text));
      QVERIFY2(text.contains(QStringLiteral("Y ") + ResultText(Record(file, 4 + 2 * s.position + s.curve))),
               qPrintable(text));
      QVERIFY2(text.contains(s.curve == 0 ? QStringLiteral(">Y=Asin(BX+C)<") : QStringLiteral(">(Y=Asin(BX+C))'<")),
               qPrintable(text));
      QVERIFY(f.PictureOverlay->Cross());
    }
    // The arrows step the cross, not the view; the cross on screen is not in the picture.
    QVERIFY(!f.View());
    QTest::keyClick(f.Image1, Qt::Key_Escape);
    QVERIFY(!f.Trace());
    QVERIFY(!f.PictureOverlay->Cross());
    QVERIFY(f.ViewLine1->text().isEmpty());
    QVERIFY(errors->messages.isEmpty());
  }

  void theViewFollowsTheCross() {
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(6);
    f.Button1->click();
    f.Image1->setFocus();
    for (int i = 0; i < 4; ++i) QTest::keyClick(f.Image1, Qt::Key_Plus);  // X -0.1875 to 0.1875
    QTest::keyClick(f.Image1, Qt::Key_T);
    for (int i = 0; i < 3; ++i) QTest::keyClick(f.Image1, Qt::Key_PageUp);  // X 1.5, sin 1.5 near 1
    QVERIFY(f.Trace() && f.View());
    const Extended x = f.Trace()->Samples.X[std::size_t(f.Trace()->Position)];
    const Extended y = f.Trace()->Samples.Values[0][std::size_t(f.Trace()->Position)];
    QVERIFY(f.View()->X.Min <= x && x <= f.View()->X.Max);
    QVERIFY(f.View()->Y.Min <= y && y <= f.View()->Y.Max);
    const QPoint cross = *f.PictureOverlay->Cross();
    QVERIFY(cross.x() >= 25 && cross.x() <= 560 && cross.y() >= 25 && cross.y() <= 296);
  }

  void sampleThisViewSamplesTheViewsRange() {
    TForm1& f = *form;
    f.Image1->setFocus();
    QTest::keyClick(f.Image1, Qt::Key_Plus);
    QTest::keyClick(f.Image1, Qt::Key_Plus);  // X -0.75 to 0.75, samples 0.05 apart
    // The file's positions in the view, counted one by one: 31 in exact numbers, one of them a
    // rounding outside the view as the positions accumulate.
    const QByteArray file = ReadBytes(QStringLiteral("FN1001.rlt"));
    int inView = 0;
    for (Real6 x = Record(file, 0); x <= Record(file, 1); x = Real6(x + Record(file, 2)))
      inView += f.View()->X.Min <= x && x <= f.View()->X.Max ? 1 : 0;
    QVERIFY(inView == 30 || inView == 31);
    const QString text = f.ViewLine1->text();
    QVERIFY2(text.contains(QStringLiteral("%1 samples for 535 pixels (R)").arg(inView)), qPrintable(text));
    QTest::keyClick(f.Image1, Qt::Key_R);
    QVERIFY(errors->messages.isEmpty());
    const QString point = QLocale().decimalPoint();
    QCOMPARE(f.EditR1->text(), QStringLiteral("-0") + point + QStringLiteral("7500"));
    QCOMPARE(f.EditR2->text(), QStringLiteral("0") + point + QStringLiteral("7500"));
    // Four samples a step, one a pixel: 4 x 1.5 / 535 cut to four decimals.
    QCOMPARE(f.EditR3->text(), QStringLiteral("0") + point + QStringLiteral("0112"));
    QCOMPARE(Params().SampleX.Min, Real6(Extended(-0.75f)));
    QVERIFY(f.View());
    QVERIFY2(!f.ViewLine1->text().contains(QStringLiteral("samples for")), qPrintable(f.ViewLine1->text()));
  }
};

QTEST_MAIN(DiagramViewsTest)
#include "DiagramViewsTest.moc"
