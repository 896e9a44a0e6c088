// SPDX-License-Identifier: GPL-2.0-or-later
// The live coefficients window as a user meets it: it shows the rows of the coefficients the
// selected function reads, stands beside the main window and clear of its right column, is a
// dialog kept above the main window, and its sliders read as the coefficients' values.
#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "app/LiveCoefficients.h"
#include "app/MainWindow.h"
#include "controls/EditR.h"
#include "controls/LocaleSeparator.h"
#include "controls/NumberText.h"
#include "controls/StringGridR.h"
#include "functions/ListFunctions.h"
#include "tests/support/MainWindowCase.h"
#include "windows/CoefficientsWindow.h"
#include "windows/WindowPlacement.h"

using namespace veltrana;
using namespace veltrana::test;

namespace {

// The letters of the rows shown, in order.
QString RowsShown(const TCoefficientsWindow* w) {
  QString letters;
  for (int row = 0; row < TCoefficientsWindow::kRows; ++row)
    if (w->Controls(row).Slider->isVisibleTo(w)) letters += QChar(u'A' + row);
  return letters;
}

// The main window's right column, on the screen.
QRect RightColumn(const TForm1& f) {
  QRect column;
  for (const QWidget* w : std::initializer_list<const QWidget*>{f.GroupBox2, f.Button2, f.Button1, f.GroupBox1})
    column |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  return column;
}

QString Place(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class CoefficientsWindowTest : public MainWindowCase {
  Q_OBJECT

  TCoefficientsWindow* Open() {
    // The main window stands where it belongs first, as it does before a user can reach F8.
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    form->Coefficients1->trigger();
    TCoefficientsWindow* w = form->Live->Window();
    return w && QTest::qWaitForWindowExposed(w) ? w : nullptr;
  }

 private slots:
  void init() { QVERIFY(StartCaseWithWindow()); }
  void cleanup() { EndCase(); }

  void rowsAreTheCoefficientsTheFunctionReads_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("degree");  // cell A of page XY, when given
    QTest::addColumn<QString>("rows");
    QTest::newRow("polynomial of degree 1") << 0 << 0 << ""
                                            << "ABC";
    QTest::newRow("polynomial of degree 3") << 0 << 0 << "3"
                                            << "ABCDE";
    QTest::newRow("Y=Aexp(BX)") << 0 << 2 << ""
                                << "AB";
    QTest::newRow("Y=Asin(BX+C)") << 0 << 6 << ""
                                  << "ABC";
    QTest::newRow("Y=Ae(DX)sin(BX+C)") << 0 << 13 << ""
                                       << "ABCD";
    QTest::newRow("typed A*sin(B*X+C)") << 0 << kCurveFormulaIndex << ""
                                        << "ABC";
    QTest::newRow("F=A+BX+CY") << 1 << 0 << ""
                               << "ABC";
    QTest::newRow("surface Padd function") << 1 << 7 << ""
                                           << "BC";
    QTest::newRow("typed A*cos(B*X+C*Y+D)") << 1 << kSurfaceFormulaIndex << ""
                                            << "ABCD";
  }
  void rowsAreTheCoefficientsTheFunctionReads() {
    QFETCH(int, page);
    QFETCH(int, entry);
    QFETCH(QString, degree);
    QFETCH(QString, rows);
    TCoefficientsWindow* w = Open();
    QVERIFY(w);
    // A polynomial of degree 8 reads all ten.
    form->ListBox1->setCurrentRow(0);
    form->StringGridR1->SetCellValue(0, 0, 8);
    QCOMPARE(RowsShown(w), QStringLiteral("ABCDEFGHIJ"));
    QCoreApplication::processEvents();
    const int allRows = w->height();
    form->StringGridR1->SetCellValue(0, 0, 1);
    form->SetActivePage(page == 0 ? Page::XY : Page::XYZ);
    (page == 0 ? form->ListBox1 : form->ListBox2)->setCurrentRow(entry);
    if (!degree.isEmpty()) form->StringGridR1->SetCellValue(0, 0, degree.toFloat());
    QCOMPARE(RowsShown(w), rows);
    // Each row shown whole, the letter beside its slider; the window only as high as they need.
    for (int row = 0; row < TCoefficientsWindow::kRows; ++row) {
      const TCoefficientsWindow::Row& r = w->Controls(row);
      for (const QWidget* part : std::initializer_list<const QWidget*>{r.Letter, r.Number, r.Low, r.High})
        QCOMPARE(part->isVisibleTo(w), r.Slider->isVisibleTo(w));
    }
    QTRY_VERIFY(w->height() < allRows);
    QVERIFY(errors->messages.isEmpty());
  }

  // A dialog of the main window, which the window system keeps above it, and a screen reader
  // names as one.
  void isADialogKeptAboveTheMainWindow() {
    TCoefficientsWindow* w = Open();
    QVERIFY(w);
    QCOMPARE(w->windowType(), Qt::Dialog);
    QVERIFY(!w->isModal());
    QVERIFY(w->windowHandle());
    QCOMPARE(w->windowHandle()->transientParent(), form->windowHandle());
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w);
    QVERIFY(node);
    QCOMPARE(node->role(), QAccessible::Dialog);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Coefficients"));
  }

  // Beside the main window, or where the screen has no room for the pair, never over its right
  // column.
  void standsClearOfTheRightColumn() {
    TCoefficientsWindow* w = Open();
    QVERIFY(w);
    // A window manager frames and moves the windows in its own time.
    QTRY_VERIFY2(!OuterFrame(w).intersects(RightColumn(*form)),
                 qPrintable(Place(OuterFrame(w)) + " over " + Place(RightColumn(*form))));
    // Beside it, top edges level, wherever the screen has room on a side.
    const QRect area = form->screen()->availableGeometry(), main = OuterFrame(form.get());
    if (main.right() + OuterFrame(w).width() < area.right() || main.left() - OuterFrame(w).width() >= area.left()) {
      QTRY_VERIFY(!OuterFrame(w).intersects(OuterFrame(form.get())));
      QTRY_COMPARE(OuterFrame(w).top(), OuterFrame(form.get()).top());
    }
  }

  void placesBesideTheMainWindow_data() {
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("besideAt");
    const QRect wide(0, 0, 1920, 1080), narrow(0, 0, 1280, 800), small(0, 0, 800, 600);
    const QSize window(430, 300);
    QTest::newRow("room on the right") << QRect(100, 50, 786, 537) << window << wide << QPoint(886, 50);
    QTest::newRow("room on the left only") << QRect(1100, 50, 786, 537) << window << wide << QPoint(670, 50);
    QTest::newRow("top kept on the screen") << QRect(100, 900, 786, 537) << window << wide << QPoint(886, 780);
    QTest::newRow("centred, no room beside") << QRect(247, 131, 786, 537) << window << narrow << QPoint(247, 368);
    QTest::newRow("too narrow a screen") << QRect(7, 30, 786, 537) << window << small << QPoint(7, 267);
    QTest::newRow("wider than the pages") << QRect(7, 30, 786, 537) << QSize(700, 300) << small << QPoint(0, 267);
    QTest::newRow("bottom kept on the screen") << QRect(7, 200, 786, 537) << window << small << QPoint(7, 300);
  }
  void placesBesideTheMainWindow() {
    QFETCH(QRect, main);
    QFETCH(QSize, outer);
    QFETCH(QRect, area);
    QFETCH(QPoint, besideAt);
    const int keepClear = 608;
    const QPoint at = PlaceBeside(main, outer, area, keepClear);
    QCOMPARE(at, besideAt);
    const QRect beside(at, outer);
    QVERIFY(area.contains(beside));
    // Beside the main window, or clear of its right column as far as the window's width allows.
    if (outer.width() <= keepClear) QVERIFY(!beside.intersects(main) || beside.right() < main.left() + keepClear);
  }

  // A slider reads as its coefficient's value between the row's ends; a value set by a reader
  // moves it and writes the cell.
  void slidersReadTheCoefficientsValue() {
    TCoefficientsWindow* w = Open();
    QVERIFY(w);
    const TCoefficientsWindow::Row& a = w->Controls(0);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(a.Slider);
    QVERIFY(node);
    QCOMPARE(node->role(), QAccessible::Slider);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("A"));
    QAccessibleValueInterface* value = node->valueInterface();
    QVERIFY(value);
    // Cell A holds 1 at start, on ends -9 to 11.
    QCOMPARE(value->currentValue().toDouble(), 1.0);
    QCOMPARE(value->minimumValue().toDouble(), -9.0);
    QCOMPARE(value->maximumValue().toDouble(), 11.0);
    QCOMPARE(value->minimumStepSize().toDouble(), 0.02);
    QCOMPARE(node->text(QAccessible::Value), a.Number->text());
    // Moved by a key: the value read is the cell's.
    a.Slider->setFocus();
    QTest::keyClick(a.Slider, Qt::Key_Right);
    const float cell = form->StringGridR1->GetCellValue(0, 0);
    QCOMPARE(value->currentValue().toFloat(), cell);
    QCOMPARE(cell, 1.02f);
    value->setCurrentValue(3.0);
    QCOMPARE(form->StringGridR1->GetCellValue(0, 0), 3.0f);
    QCOMPARE(value->currentValue().toDouble(), 3.0);
    // The polynomial's degree, now 3, shows two rows more.
    QCOMPARE(RowsShown(w), QStringLiteral("ABCDE"));
  }
};

QTEST_MAIN(CoefficientsWindowTest)
#include "CoefficientsWindowTest.moc"
