// SPDX-License-Identifier: GPL-2.0-or-later
// The live coefficients window through the real main window: F8 opens it beside the main window
// on the grid of the page shown; a slider move writes its cell and draws the diagram exactly as
// Diagram would; moves made while a diagram waits or is drawn are dropped, not queued; letting go
// leaves the slider's value in the cell; the number boxes and the ends.
#include <QAction>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTest>

#include "app/LiveCoefficients.h"
#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "controls/EditR.h"
#include "controls/LocaleSeparator.h"
#include "controls/NumberText.h"
#include "controls/StringGridR.h"
#include "tests/app/TestPictures.h"
#include "tests/support/MainWindowCase.h"
#include "windows/CoefficientsWindow.h"
#include "windows/WindowPlacement.h"

using namespace veltrana;
using namespace veltrana::test;

namespace {

QString Shown(float v) { return QString::fromStdString(FormatNumber(v, 8, 4, LocaleSeparator())); }
QString CellText(TStringGridR* grid, int row) { return grid->item(row, 0) ? grid->item(row, 0)->text() : QString(); }

// A drag of the slider: pressed, moved through the positions, and (when asked) let go.
void Drag(QSlider* slider, std::initializer_list<int> positions, bool letGo = true) {
  slider->setSliderDown(true);
  for (const int p : positions) slider->setSliderPosition(p);
  if (letGo) slider->setSliderDown(false);
}

}  // namespace

class LiveCoefficientsTest : public MainWindowCase {
  Q_OBJECT

  TCoefficientsWindow* Open() {
    form->Coefficients1->trigger();
    return form->Live->Window();
  }
  // Waits until the sliders' diagrams are all drawn; false when one still waits after a while.
  bool Settle() {
    QDeadlineTimer deadline(5000);
    while (form->Live->Pending() && !deadline.hasExpired()) QTest::qWait(1);
    return !form->Live->Pending();
  }
  QString File(Page page) const { return page == Page::XY ? QStringLiteral("FN1001.rlt") : QStringLiteral("FN2001.rlt"); }

 private slots:
  void init() { QVERIFY(StartCaseWithWindow()); }
  void cleanup() { EndCase(); }

  void f8OpensTheWindowBesideTheMainWindow() {
    QCOMPARE(form->Coefficients1->shortcut(), QKeySequence(Qt::Key_F8));
    QCOMPARE(form->Coefficients1->text(), QStringLiteral("Coefficie&nts..."));
    QVERIFY(form->Diagram1->actions().contains(form->Coefficients1));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->Image1, Qt::Key_F8);
    TCoefficientsWindow* w = form->Live->Window();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowTitle(), QStringLiteral("Coefficients"));
    QCOMPARE(w->FunctionLabel->text(), QStringLiteral("Y=A-degr P(X)"));
    // The cells' values, each on the cell's value -10 to +10.
    QCOMPARE(w->Controls(0).Number->text(), Shown(1));
    QCOMPARE(w->Controls(0).Low->text(), Shown(-9));
    QCOMPARE(w->Controls(0).High->text(), Shown(11));
    QCOMPARE(w->Controls(2).Low->text(), Shown(-10));
    QCOMPARE(w->Controls(2).High->text(), Shown(10));
    QCOMPARE(w->Controls(2).Slider->value(), 500);
    QCOMPARE(w->Controls(9).Letter->text(), QStringLiteral("J"));
    // A screen reader names every control the keyboard reaches by its letter and part.
    QCOMPARE(w->Controls(1).Slider->accessibleName(), QStringLiteral("B"));
    QCOMPARE(w->Controls(1).Low->accessibleName(), QStringLiteral("B low end"));
    for (const QWidget* control : w->findChildren<QWidget*>())
      if (control->focusPolicy() & Qt::TabFocus) QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    // Beside the main window, not over it, where the screen has room for both.
    const QRect main = OuterFrame(form.get()), beside = OuterFrame(w);
    const QRect screen = form->screen()->availableGeometry();
    if (screen.width() >= main.width() + 2 * beside.width()) {
      QVERIFY(!main.intersects(beside));
      QCOMPARE(beside.top(), main.top());
    } else {
      // Without room beside it, over the pages: clear of the right column, as low as the main window.
      QVERIFY(beside.right() < form->GroupBox2->mapToGlobal(QPoint(0, 0)).x());
      QCOMPARE(beside.bottom(), main.bottom());
    }
    // Opening it again brings the same window forward and opens no other.
    form->Coefficients1->trigger();
    QCOMPARE(form->Live->Window(), w);
    QCOMPARE(form->Live->Redraws(), 0);
  }

  void tabGoesAlongEachRowThenDown() {
    TCoefficientsWindow* w = Open();
    QList<QWidget*> expected;
    for (int row = 0; row < 2; ++row) {
      const TCoefficientsWindow::Row& r = w->Controls(row);
      expected << r.Number << r.Low << r.Slider << r.High;
    }
    QList<QWidget*> visited{expected.first()};
    for (QWidget* next = expected.first()->nextInFocusChain(); visited.size() < expected.size();
         next = next->nextInFocusChain())
      if (next->focusPolicy() & Qt::TabFocus) visited << next;
    QCOMPARE(visited, expected);
  }

  void sliderMoveChangesTheCellAndThePicture_data() {
    QTest::addColumn<bool>("surface");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("value");
    QTest::newRow("curve A up") << false << 0 << 600 << Shown(3);
    QTest::newRow("curve B down") << false << 1 << 250 << Shown(-4);
    QTest::newRow("surface C") << true << 2 << 900 << Shown(9);
  }
  void sliderMoveChangesTheCellAndThePicture() {
    QFETCH(bool, surface);
    QFETCH(int, row);
    QFETCH(int, position);
    QFETCH(QString, value);
    const Page page = surface ? Page::XYZ : Page::XY;
    TStringGridR* grid = surface ? form->StringGridR2 : form->StringGridR1;
    if (surface) {
      form->SetActivePage(Page::XYZ);
      form->Button1->click();
    }
    TCoefficientsWindow* w = Open();
    QCOMPARE(w->FunctionLabel->text(), surface ? QStringLiteral("F=A+BX+CY") : QStringLiteral("Y=A-degr P(X)"));
    const QImage before = form->Image1->Picture().copy();
    const QByteArray fileBefore = ReadBytes(File(page));

    Drag(w->Controls(row).Slider, {position}, /*letGo=*/false);
    // The cell is written at once; the diagram follows as soon as the window is idle.
    QCOMPARE(CellText(grid, row), value);
    QCOMPARE(w->Controls(row).Number->text(), value);
    QVERIFY(Settle());
    QCOMPARE(form->Live->Redraws(), 1);
    QVERIFY(form->Image1->Picture() != before);
    QVERIFY(ReadBytes(File(page)) != fileBefore);
    w->Controls(row).Slider->setSliderDown(false);
    QVERIFY(Settle());
    QCOMPARE(CellText(grid, row), value);
    QCOMPARE(grid->GetCellValue(0, row), w->Value(row));

    // Exactly the picture and the file that Diagram gives with the same cells.
    const QImage live = form->Image1->Picture().copy();
    const QByteArray liveFile = ReadBytes(File(page));
    form->Button1->click();
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(form->Image1->Picture(), live);
    QCOMPARE(ReadBytes(File(page)), liveFile);
  }

  void movesWhileADiagramWaitsAreDropped() {
    TCoefficientsWindow* w = Open();
    QSlider* slider = w->Controls(0).Slider;
    Drag(slider, {510, 520, 530, 540, 550});
    QVERIFY(Settle());
    QCOMPARE(form->Live->Redraws(), 1);
    QCOMPARE(CellText(form->StringGridR1, 0), Shown(2));
    QCOMPARE(Params().CurveCoefficients[0].Value(), 2.0L);
  }

  void movesWhileADiagramIsDrawnGiveOneMore() {
    TCoefficientsWindow* w = Open();
    QSlider* slider = w->Controls(0).Slider;
    // The box's text is rewritten when the diagram reads it, in the middle of the drawing: the
    // slider moves on three times then.
    form->EditR1->setText(QStringLiteral("-2"));
    int movedDuring = 0;
    connect(form->EditR1, &QLineEdit::textChanged, this, [&] {
      if (form->Live->Redraws() != 0) return;
      for (const int p : {560, 570, 580}) slider->setSliderPosition(p);
      movedDuring += 3;
    });
    Drag(slider, {550}, /*letGo=*/false);
    QVERIFY(Settle());
    QCOMPARE(movedDuring, 3);
    // The first diagram, then one for the three moves made while it was drawn.
    QCOMPARE(form->Live->Redraws(), 2);
    QCOMPARE(Params().CurveCoefficients[0].Value(), static_cast<long double>(w->Value(0)));
    QCOMPARE(CellText(form->StringGridR1, 0), Shown(2.6f));
    slider->setSliderDown(false);
    QVERIFY(Settle());
    QCOMPARE(form->Live->Redraws(), 2);
  }

  void lettingGoLeavesTheSlidersValue() {
    TCoefficientsWindow* w = Open();
    QSlider* slider = w->Controls(1).Slider;
    const SliderEnds ends = w->Ends(1);
    // A fast drag: the moves come before any diagram is drawn, and the last one, on a step whose
    // value has four decimals, is let go.
    Drag(slider, {100, 200, 333});
    QVERIFY(Settle());
    QCOMPARE(form->Live->Redraws(), 1);
    const float held = SliderValue(ends, 333, 8, 4);
    QCOMPARE(w->Value(1), held);
    QCOMPARE(CellText(form->StringGridR1, 1), Shown(held));
    QCOMPARE(form->StringGridR1->GetCellValue(0, 1), held);
    QCOMPARE(Params().CurveCoefficients[1].Value(), static_cast<long double>(held));
    // A cell changed behind the window's back while the slider is held gets the slider's value
    // back when it is let go, and that is drawn.
    slider->setSliderDown(true);
    {
      const QSignalBlocker unseen(form->StringGridR1);
      form->StringGridR1->item(1, 0)->setText(QStringLiteral("1"));
    }
    slider->setSliderDown(false);
    QVERIFY(Settle());
    QCOMPARE(CellText(form->StringGridR1, 1), Shown(held));
    QCOMPARE(form->Live->Redraws(), 2);
    QCOMPARE(Params().CurveCoefficients[1].Value(), static_cast<long double>(held));
  }

  void keysOnASliderDrawToo() {
    TCoefficientsWindow* w = Open();
    QSlider* slider = w->Controls(0).Slider;
    const QImage before = form->Image1->Picture().copy();
    slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QVERIFY(Settle());
    QCOMPARE(form->Live->Redraws(), 1);
    QCOMPARE(CellText(form->StringGridR1, 0), Shown(2));
    QVERIFY(form->Image1->Picture() != before);
  }

  void aNumberEnteredIsWrittenAndDrawn() {
    TCoefficientsWindow* w = Open();
    TEditR* box = w->Controls(0).Number;
    box->setText(Shown(2.5f));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(Settle());
    QCOMPARE(CellText(form->StringGridR1, 0), Shown(2.5f));
    QCOMPARE(w->Controls(0).Slider->value(), 575);
    QCOMPARE(form->Live->Redraws(), 1);
    // Beyond the ends the box holds it at the end, as every number box does.
    box->setText(QStringLiteral("50"));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(Settle());
    QCOMPARE(CellText(form->StringGridR1, 0), Shown(11));
    QCOMPARE(w->Controls(0).Slider->value(), 1000);
  }

  void typedEndsRescaleTheSlider() {
    TCoefficientsWindow* w = Open();
    const TCoefficientsWindow::Row& a = w->Controls(0);
    a.Low->setText(QStringLiteral("0"));
    a.High->setText(QStringLiteral("2"));
    QTest::keyClick(a.High, Qt::Key_Return);
    QCOMPARE(a.Slider->value(), 500);
    Drag(a.Slider, {750});
    QVERIFY(Settle());
    QCOMPARE(CellText(form->StringGridR1, 0), Shown(1.5f));
    QVERIFY(errors->messages.isEmpty());

    a.Low->setText(QStringLiteral("3"));
    QTest::keyClick(a.Low, Qt::Key_Return);
    QCOMPARE(errors->messages, QStringList{"The low end must lie below the high end"});
    QCOMPARE(a.Low->text(), Shown(0));
    QCOMPARE(w->Ends(0).Low, 0.0f);
    QCOMPARE(w->Ends(0).High, 2.0f);
  }

  void theGridAndThePageAreFollowed() {
    TCoefficientsWindow* w = Open();
    // A value typed into the grid moves its slider; one beyond the ends sets new ends around it.
    form->StringGridR1->SetCellValue(0, 0, 4);
    QCOMPARE(w->Controls(0).Slider->value(), SliderPosition({-9, 11}, 4));
    form->StringGridR1->SetCellValue(0, 0, 40);
    QCOMPARE(w->Controls(0).Low->text(), Shown(30));
    QCOMPARE(w->Controls(0).High->text(), Shown(50));
    QCOMPARE(form->Live->Redraws(), 0);
    // The other page shows its own function and grid, each row on ends of its own value.
    form->SetActivePage(Page::XYZ);
    QCOMPARE(w->FunctionLabel->text(), QStringLiteral("F=A+BX+CY"));
    QCOMPARE(w->Controls(0).Number->text(), Shown(1));
    QCOMPARE(w->Controls(0).Low->text(), Shown(-9));
    QCOMPARE(w->Controls(2).Number->text(), Shown(1));
    QCOMPARE(w->Controls(3).Number->text(), Shown(0));
    // Another function of the list is named at once.
    form->ListBox2->setCurrentRow(1);
    QCOMPARE(w->FunctionLabel->text(), QStringLiteral("F=Acos(BX)+Ccos(DY)"));
    // Escape puts the window away.
    QTest::keyClick(w->Controls(0).Number, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
  }
};

QTEST_MAIN(LiveCoefficientsTest)
#include "LiveCoefficientsTest.moc"
