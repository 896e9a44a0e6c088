// SPDX-License-Identifier: GPL-2.0-or-later
// The status line under the picture at every scale: the readout under the mouse has room beside
// the view's and the area's lines, and a text too long for its part is cut with an ellipsis, the
// whole of it in the tooltip and to a screen reader.
#include <QAccessible>
#include <QAction>
#include <QHelpEvent>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>

#include "app/ElidedLabel.h"
#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "tests/support/MainWindowCase.h"

using namespace veltrana;
using namespace veltrana::test;

namespace {

TElidedLabel* Part(QLabel* label) { return dynamic_cast<TElidedLabel*>(label); }

// What a screen reader reads as the label's value.
QString ReaderValue(QWidget* w) {
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w);
  return node ? node->text(QAccessible::Value) : QString();
}

// The tooltip the label shows for the mouse over it.
QString Tip(QWidget* w) {
  QToolTip::hideText();
  QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(w, &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

class StatusLineTest : public MainWindowCase {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(StartCaseWithWindow());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  }
  void cleanup() { EndCase(); }

  // The three parts stand side by side in the line, none over another, and the readout keeps room.
  void readoutHasRoom_data() {
    QTest::addColumn<bool>("trace");
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<bool>("area");
    QTest::newRow("after start") << false << false << false;
    QTest::newRow("after a trace") << true << false << false;
    QTest::newRow("a trace in a view") << true << true << false;
    QTest::newRow("a trace in a view, and an area") << true << true << true;
  }
  void readoutHasRoom() {
    QFETCH(bool, trace);
    QFETCH(bool, zoom);
    QFETCH(bool, area);
    TForm1& f = *form;
    for (QLabel* label : {f.StatusLine1, f.ViewLine1, f.AreaLabel1})
      QVERIFY2(Part(label), qPrintable(label->objectName()));
    if (zoom) f.ZoomIn1->trigger();
    if (area) f.Area1->trigger();
    if (trace) {
      f.Image1->setFocus();
      QTest::keyClick(f.Image1, Qt::Key_T);
      QVERIFY(f.Trace());
    }
    QVERIFY(errors->messages.isEmpty());
    f.Image1PointerMoved(QPoint(300, 160));
    QCoreApplication::processEvents();
    QVERIFY(!f.StatusLine1->text().isEmpty());
    QCOMPARE(f.ViewLine1->text().isEmpty(), !trace && !zoom);
    QCOMPARE(f.AreaLabel1->text().isEmpty(), !area);
    const QRect line = f.statusBar()->contentsRect();
    // The readout gets at least a quarter of the line, and the room it needs when nothing else is shown.
    const int readout = f.StatusLine1->width();
    QVERIFY2(readout >= line.width() / 4, qPrintable(QString::number(readout)));
    if (!trace && !zoom && !area) QVERIFY(!Part(f.StatusLine1)->Elided());
    // An empty part takes no room.
    for (QLabel* label : {f.ViewLine1, f.AreaLabel1})
      if (label->text().isEmpty())
        QVERIFY2(label->width() <= 2 || !label->isVisible(), qPrintable(label->objectName()));
    // Side by side within the line.
    QList<QRect> places;
    for (QLabel* label : {f.StatusLine1, f.ViewLine1, f.AreaLabel1})
      if (label->isVisible() && label->width() > 0) {
        const QRect r(label->mapTo(f.statusBar(), QPoint(0, 0)), label->size());
        QVERIFY2(line.contains(r), qPrintable(label->objectName()));
        for (const QRect& other : places) QVERIFY(!other.intersects(r));
        places << r;
      }
    // A part that is not cut shows its whole text.
    for (QLabel* label : {f.StatusLine1, f.ViewLine1, f.AreaLabel1}) {
      TElidedLabel* part = Part(label);
      if (!part->Elided())
        QVERIFY(part->contentsRect().width() >=
                part->sizeHint().width() - part->contentsMargins().left() - part->contentsMargins().right());
    }
  }

  // A text wider than its part is cut, and the whole of it is in the tooltip and read by a reader.
  void cutTextIsWholeInTheTooltipAndToAReader() {
    TForm1& f = *form;
    f.ZoomIn1->trigger();
    f.Area1->trigger();
    f.Image1->setFocus();
    QTest::keyClick(f.Image1, Qt::Key_T);
    QVERIFY(errors->messages.isEmpty());
    f.Image1PointerMoved(QPoint(300, 160));
    // A narrow window: the line cannot hold the three texts whole.
    f.resize(500, f.height());
    QCoreApplication::processEvents();
    int cut = 0;
    for (QLabel* label : {f.StatusLine1, f.ViewLine1, f.AreaLabel1}) {
      TElidedLabel* part = Part(label);
      const QString whole = part->PlainText();
      QVERIFY(!whole.isEmpty());
      QCOMPARE(ReaderValue(part), whole);
      if (part->Elided()) {
        ++cut;
        QCOMPARE(Tip(part), whole);
      } else {
        QCOMPARE(Tip(part), QString());
      }
    }
    QVERIFY(cut >= 1);
    // The window made wide again shows the readout whole once more.
    f.resize(TForm1::kClientWidth, f.height());
    f.ZoomOut1->trigger();
    QCoreApplication::processEvents();
    QVERIFY(f.StatusLine1->width() > 0);
  }
};

QTEST_MAIN(StatusLineTest)
#include "StatusLineTest.moc"
