// SPDX-License-Identifier: GPL-2.0-or-later
// The window keeps what the user built, through the real window: a slider of the coefficients
// window, Sample This View (R) and a click on the picture keep the added curves, the area and the
// trace; Ctrl+Z and Ctrl+Shift+Z go back and forth over the diagram and the view, pixel for pixel.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "app/LiveCoefficients.h"
#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "controls/EditR.h"
#include "controls/StringGridR.h"
#include "plot/AreaFill.h"
#include "plot/CurvePlot.h"
#include "tests/app/TestPictures.h"
#include "tests/support/MainWindowCase.h"
#include "windows/CoefficientsWindow.h"

using namespace veltrana;
using namespace veltrana::test;

namespace {

int CountColour(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

QRgb Rgb(Color c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

class WindowStateTest : public MainWindowCase {
  Q_OBJECT

  // A sine with its derivative, an area under it from -1 to 1, zoomed in once, traced.
  void Build() {
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(6);  // A sin(BX + C)
    f.Button1->click();
    f.EditR12->SetXVal(-1);
    f.EditR13->SetXVal(1);
    f.Area1->trigger();  // reads the X-Error, the derivative's step, from its box
    f.AddDerivative1->trigger();
    f.Image1->setFocus();
    QTest::keyClick(f.Image1, Qt::Key_Plus);
    QTest::keyClick(f.Image1, Qt::Key_T);
    QTest::keyClick(f.Image1, Qt::Key_Up);  // the cross on the derivative
  }

 private slots:
  void init() { QVERIFY(StartCaseWithWindow()); }
  void cleanup() { EndCase(); }

  void sliderSampleThisViewAndClickKeepWhatWasBuilt_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("slider") << QStringLiteral("slider");
    QTest::newRow("Sample This View") << QStringLiteral("R");
    QTest::newRow("click") << QStringLiteral("click");
  }
  void sliderSampleThisViewAndClickKeepWhatWasBuilt() {
    QFETCH(QString, command);
    TForm1& f = *form;
    Build();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    QVERIFY(f.Trace() && f.View() && Params().Shading);
    QCOMPARE(f.Trace()->Curve, 1);
    const QString area = f.AreaLabel1->text();
    QVERIFY(!area.isEmpty());

    if (command == QLatin1String("slider")) {
      f.Coefficients1->trigger();
      QSlider* slider = f.Live->Window()->Controls(0).Slider;
      slider->setSliderDown(true);
      slider->setSliderPosition(600);
      slider->setSliderDown(false);
      QTRY_VERIFY(!f.Live->Pending());
    } else if (command == QLatin1String("R")) {
      f.Image1->setFocus();
      QTest::keyClick(f.Image1, Qt::Key_R);
    } else {
      QTest::mouseClick(f.Image1, Qt::LeftButton, {}, QPoint(100, 100));
      QVERIFY(f.Image1->hasFocus());
    }
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    QCOMPARE(f.TheDiagram().Curves.size(), std::size_t{2});
    QCOMPARE(f.TheDiagram().Curves[1].Source, CurveSource::Derivative);
    QVERIFY(f.Trace() && f.View() && Params().Shading);
    QCOMPARE(f.Trace()->Curve, 1);
    QVERIFY(!f.AreaLabel1->text().isEmpty());
    const QImage kept = f.Image1->Picture().copy();
    QVERIFY(CountColour(kept, Rgb(LightTint(CurveColors[0]))) > 100);
    QVERIFY(CountColour(kept, Rgb(CurveColors[1])) > 50);

    // The same file as the sine and its derivative made afresh with the cell now shown (the slider's
    // A), sampled over the range now in the boxes.
    const float a = f.StringGridR1->GetCellValue(0, 0);
    if (command == QLatin1String("slider")) {
      QVERIFY(a != 1.0f);
      QCOMPARE(f.TheDiagram().Curves[1].C[0].Value(), static_cast<Extended>(a));
      QVERIFY(f.AreaLabel1->text() != area);
    } else {
      QCOMPARE(f.AreaLabel1->text(), area);
    }
    const QByteArray file = ReadBytes(QStringLiteral("FN1001.rlt"));
    f.Button1->click();
    f.AddDerivative1->trigger();
    QCOMPARE(ReadBytes(QStringLiteral("FN1001.rlt")), file);
  }

  void ctrlZAndCtrlShiftZGoBackAndForth() {
    TForm1& f = *form;
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QVERIFY(!f.Undo1->isEnabled());
    QCOMPARE(f.Undo1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    const QImage start = f.Image1->Picture().copy();
    f.AddDerivative1->trigger();
    const QImage added = f.Image1->Picture().copy();
    f.Image1->setFocus();
    QTest::keyClick(f.Image1, Qt::Key_Plus);
    const QImage zoomed = f.Image1->Picture().copy();
    QVERIFY(added != start && zoomed != added);

    f.Label18->setText(QStringLiteral("kept"));
    QTest::keyClick(f.Image1, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!f.View());
    QCOMPARE(f.Image1->Picture(), added);
    // Only the view went back: nothing was sampled, so Null's result stays.
    QCOMPARE(f.Label18->text(), QStringLiteral("kept"));
    QTest::keyClick(f.Image1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.TheDiagram().Curves.size(), std::size_t{1});
    QCOMPARE(f.Image1->Picture(), start);
    QVERIFY(!f.Undo1->isEnabled());
    QTest::keyClick(f.Image1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.TheDiagram().Curves.size(), std::size_t{2});
    QCOMPARE(f.Image1->Picture(), added);
    QTest::keyClick(f.Image1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(f.View());
    QCOMPARE(f.Image1->Picture(), zoomed);
    QVERIFY(!f.Redo1->isEnabled());
    QVERIFY(errors->messages.isEmpty());
  }

  // Zoomed out past the sampled range, the view is sampled afresh so that the curve fills it, and
  // never into the working file; Home gives the start picture back pixel for pixel.
  void aViewFollowsTheUserAndHomeGivesTheStartBack() {
    TForm1& f = *form;
    const QImage start = f.Image1->Picture().copy();
    const QByteArray file = ReadBytes(QStringLiteral("FN1001.rlt"));
    const auto curveIn = [&](int column) {
      for (int y = 0; y < f.Image1->Picture().height(); ++y)
        if (f.Image1->Picture().pixel(column, y) == Rgb(CurveColors[0])) return true;
      return false;
    };
    f.Image1->setFocus();
    QTest::keyClick(f.Image1, Qt::Key_Minus);
    QTest::keyClick(f.Image1, Qt::Key_Minus);  // -12 to 12: the samples end at X = 2
    QVERIFY(f.View());
    QCOMPARE(f.View()->X.Max.Value(), 12.0);
    QVERIFY(f.Image1->Drawing && f.Image1->Drawing->File != "FN1001.rlt");
    // The line 1 + X at X = 8, pixel 25 + 20 / 24 of the 535 inner pixels.
    QVERIFY(curveIn(25 + 20 * 535 / 24));
    QVERIFY(curveIn(25 + 2 * 535 / 24));  // and at X = -10
    QTest::keyClick(f.Image1, Qt::Key_Right);
    QVERIFY(curveIn(560 - 5));
    QCOMPARE(ReadBytes(QStringLiteral("FN1001.rlt")), file);
    QTest::keyClick(f.Image1, Qt::Key_Home);
    QVERIFY(!f.View());
    QCOMPARE(f.Image1->Picture(), start);
    QCOMPARE(f.Image1->Drawing->File, std::string("FN1001.rlt"));
    QCOMPARE(ReadBytes(QStringLiteral("FN1001.rlt")), file);
    QVERIFY(errors->messages.isEmpty());
  }

  // A document is the whole window: reopened in a window started afresh, the search boxes,
  // Value's point, Extremum's method and the page come back with the picture.
  void aDocumentGivesTheWholeWindowBack() {
    TForm1& f = *form;
    f.SetActivePage(Page::XYZ);
    f.Button1->click();
    f.EditR7->SetXVal(1.5f);
    f.EditR8->SetXVal(-0.5f);
    f.EditR12->SetXVal(-1);
    f.EditR13->SetXVal(1.25f);
    f.EditR14->SetXVal(0.002f);
    f.EditR15->SetXVal(0.5f);
    f.ComboBox1->setCurrentIndex(1);
    const QImage picture = f.Image1->Picture().copy();
    const QString document = dir->filePath(QStringLiteral("window.vltd"));
    dialogs->saveAnswers << document;
    f.SaveDocument1->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));

    form.reset();
    Params() = DefaultParameters();
    TForm1 fresh;
    fresh.show();
    dialogs->openAnswers << document;
    fresh.OpenDocument1->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    QCOMPARE(fresh.ActivePage(), Page::XYZ);
    QCOMPARE(fresh.Image1->Picture(), picture);
    const struct {
      TEditR* box;
      float value;
    } boxes[] = {{fresh.EditR7, 1.5f},  {fresh.EditR8, -0.5f},   {fresh.EditR12, -1},
                 {fresh.EditR13, 1.25f}, {fresh.EditR14, 0.002f}, {fresh.EditR15, 0.5f}};
    for (const auto& b : boxes) QCOMPARE(b.box->GetXVal(), b.value);
    QCOMPARE(fresh.ComboBox1->currentIndex(), 1);
  }

  // The slider's run of diagrams is one step, taken back by Ctrl+Z from the coefficients window.
  void ctrlZInTheCoefficientsWindowTakesTheSliderBack() {
    TForm1& f = *form;
    f.Button1->click();
    const QImage before = f.Image1->Picture().copy();
    f.Coefficients1->trigger();
    TCoefficientsWindow* w = f.Live->Window();
    QSlider* slider = w->Controls(1).Slider;  // B of 1 + B X
    slider->setSliderDown(true);
    for (const int position : {550, 600, 650}) {
      slider->setSliderPosition(position);
      QTRY_VERIFY(!f.Live->Pending());
    }
    slider->setSliderDown(false);
    QTRY_VERIFY(!f.Live->Pending());
    QVERIFY(f.Live->Redraws() >= 3);
    QVERIFY(f.Image1->Picture() != before);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.StringGridR1->GetCellValue(0, 1), 1.0f);
    QCOMPARE(f.Image1->Picture(), before);
    QCOMPARE(f.History.UndoSteps(), std::size_t{1});  // the Diagram before the slider
    QVERIFY(f.Redo1->isEnabled());
    QVERIFY(errors->messages.isEmpty());
  }

  // Undo gives the boxes and the grid back too: the next Diagram draws what was undone to.
  void undoShowsTheParametersItGoesBackTo() {
    TForm1& f = *form;
    f.Button1->click();  // the boxes' single-precision step from now on
    const QImage start = f.Image1->Picture().copy();
    f.StringGridR1->SetCellValue(0, 0, 2);
    f.EditR2->SetXVal(1);
    f.Button1->click();
    QVERIFY(f.Image1->Picture() != start);
    f.Undo1->trigger();
    QCOMPARE(f.StringGridR1->GetCellValue(0, 0), 1.0f);
    QCOMPARE(f.EditR2->GetXVal(), 2.0f);
    QCOMPARE(f.Image1->Picture(), start);
    f.Button1->click();
    QCOMPARE(f.Image1->Picture(), start);
    QVERIFY(errors->messages.isEmpty());
  }
};

QTEST_MAIN(WindowStateTest)
#include "WindowStateTest.moc"
