// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/StringGridR.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

#include "tests/support/QtTestSupport.h"
#include "core/Errors.h"

using veltrana::TStringGridR;
using veltrana::test::CapturedErrors;
using veltrana::test::LocaleScope;

// Drives a real TStringGridR with key presses, in an open cell editor and on the grid itself, and
// checks cell text, current row and reported errors. OpenEditor finds the editor through the
// keyboard focus, so the tests show the grid and wait for its window first. Errors raised by keys
// reach the handler that init sets up before each test and data row, while GetCellValue throws to
// its caller. Mind the argument order: Qt's calls take row, then column, but GetCellValue and
// SetCellValue take column, then row.
class StringGridRTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { veltrana::test::CaptureErrors(); }
  void construction();
  void typingInTheEditor_data();
  void typingInTheEditor();
  void typingInTheGrid_data();
  void typingInTheGrid();
  void enterMovesOn();
  void errorWhileTyping();
  void cellValues();
  void errorBoxClosesTheEditor();

 private:
  // Opens the editor on (0, row) with the cursor at the end of the text.
  static QLineEdit* OpenEditor(TStringGridR& grid, int row);
};

QLineEdit* StringGridRTest::OpenEditor(TStringGridR& grid, int row) {
  grid.setCurrentCell(row, 0);
  grid.editItem(grid.item(row, 0));
  // The result is null when the focus is not on a line edit, so callers check it before typing.
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  // Qt opens the editor with its text selected, and the first character would replace it; End
  // drops the selection so that typing appends.
  if (editor) QTest::keyClick(editor, Qt::Key_End);
  return editor;
}

void StringGridRTest::construction() {
  TStringGridR grid;
  QCOMPARE(grid.columnCount(), 1);
  QCOMPARE(grid.rowCount(), 10);
  QVERIFY(grid.horizontalHeader()->isHidden());
  QVERIFY(grid.verticalHeader()->isHidden());
  QCOMPARE(grid.columnWidth(0), 60);
  QCOMPARE(grid.rowHeight(0), 20);
  for (int row = 0; row < 10; ++row) {
    // QTableWidget returns null for a cell without an item. The other tests use the items straight
    // away, so every cell must have one from the start.
    QVERIFY(grid.item(row, 0));
    QCOMPARE(grid.item(row, 0)->text(), QString());
    QVERIFY(grid.item(row, 0)->flags() & Qt::ItemIsEditable);
  }
  // A current cell must exist from the start, since keys typed on the grid act on it.
  QCOMPARE(grid.currentRow(), 0);
  QCOMPARE(grid.property("XMin").toFloat(), -1000.0f);
  QCOMPARE(grid.property("XMax").toFloat(), 1000.0f);
  QCOMPARE(grid.property("XDel").toFloat(), 1.0f);
  QCOMPARE(grid.property("F1").toInt(), 8);
  QCOMPARE(grid.property("F2").toInt(), 4);
}

void StringGridRTest::typingInTheEditor_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<bool>("enter");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<int>("rowAfter");
  // 5000 is above XMax and is still kept. The rows with Enter end on row 1, the others stay on row
  // 0.
  QTest::newRow("5000 kept") << "en" << "" << "5000" << true << "5000.0000" << 1;
  QTest::newRow("de 1.5") << "de" << "" << "1.5" << true << "1,5000" << 1;
  QTest::newRow("de -7,5") << "de" << "" << "-7,5" << true << "-7,5000" << 1;
  QTest::newRow("en 1,5") << "en" << "" << "1,5" << true << "1.5000" << 1;
  QTest::newRow("X on 999.5") << "en" << "999.5" << "X" << false << "999.5" << 0;
  QTest::newRow("X on 999") << "en" << "999" << "X" << false << "1000.0000" << 0;
  QTest::newRow("de Z on empty") << "de" << "" << "z" << false << "-1,0000" << 0;
  QTest::newRow("P on empty") << "en" << "" << "P" << false << "0.0000" << 0;
  QTest::newRow("minus then digit") << "en" << "" << "-5" << false << "-5" << 0;
  QTest::newRow("plus, space, letters") << "en" << "" << "1 +a2" << false << "12" << 0;
}

void StringGridRTest::typingInTheEditor() {
  QFETCH(QString, locale);
  QFETCH(QString, start);
  QFETCH(QString, keys);
  QFETCH(bool, enter);
  QFETCH(QString, shown);
  QFETCH(int, rowAfter);
  LocaleScope scope(locale);
  TStringGridR grid;
  grid.show();
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
  grid.item(0, 0)->setText(start);
  QLineEdit* editor = OpenEditor(grid, 0);
  QVERIFY(editor);
  QTest::keyClicks(editor, keys);
  if (!enter) QCOMPARE(editor->text(), shown);  // every rewrite shows in the open editor
  // Enter moves on and closes the editor, so the editor's text is compared just in the rows
  // without Enter.
  if (enter) QTest::keyClick(editor, Qt::Key_Return);
  // Holds without Enter too: the cell follows the typing while the editor is still open.
  QCOMPARE(grid.item(0, 0)->text(), shown);
  QCOMPARE(grid.currentRow(), rowAfter);
  QVERIFY(CapturedErrors().isEmpty());
}

void StringGridRTest::typingInTheGrid_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("shown");
  // A digit replaces the old text, as "3.0000" becomes "5", while X works on the old value and
  // steps 999 to "1000.0000".
  QTest::newRow("digit opens the editor") << "en" << "3.0000" << "5" << "5";
  QTest::newRow("de point opens the editor") << "de" << "" << "." << ",";
  QTest::newRow("X steps without editing") << "en" << "999" << "X" << "1000.0000";
  QTest::newRow("discarded") << "en" << "7" << "+" << "7";
}

// Keys typed while no editor is open: passed characters open it and arrive in it once.
void StringGridRTest::typingInTheGrid() {
  QFETCH(QString, locale);
  QFETCH(QString, start);
  QFETCH(QString, keys);
  QFETCH(QString, shown);
  LocaleScope scope(locale);
  TStringGridR grid;
  grid.show();
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
  grid.item(0, 0)->setText(start);
  grid.setFocus();
  // The keys go to the grid, not to an editor; a passed character has to open one and must not
  // arrive twice.
  QTest::keyClicks(&grid, keys);
  QCOMPARE(grid.item(0, 0)->text(), shown);
  QVERIFY(CapturedErrors().isEmpty());
}

void StringGridRTest::enterMovesOn() {
  TStringGridR grid;
  grid.show();
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
  // QPointer turns null if the grid deletes the editor, which lets the later check ask about it
  // either way. Row 9 is the last one, so Enter wraps round to row 0.
  QPointer<QLineEdit> editor = OpenEditor(grid, 9);
  QVERIFY(editor);
  QTest::keyClicks(editor, "-");
  QTest::keyClick(editor, Qt::Key_Return);
  QCOMPARE(grid.item(9, 0)->text(), QString("0.0000"));
  QCOMPARE(grid.currentRow(), 0);
  QVERIFY(!editor || !editor->isVisible());  // moving on closed the editor
  // Enter without an editor: row 0 is normalised and the grid moves to row 1.
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Return);
  QCOMPARE(grid.item(0, 0)->text(), QString("0.0000"));
  QCOMPARE(grid.currentRow(), 1);
}

// After "1E" every typed character fails and is lost; Delete still edits.
void StringGridRTest::errorWhileTyping() {
  LocaleScope scope("de");
  TStringGridR grid;
  grid.show();
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
  QLineEdit* editor = OpenEditor(grid, 0);
  QVERIFY(editor);
  // The E still passes, because the cell reads "1" when it is typed.
  QTest::keyClicks(editor, "1E");
  QTest::keyClick(editor, Qt::Key_5);
  QTest::keyClick(editor, Qt::Key_Backspace);
  QTest::keyClick(editor, Qt::Key_Return);
  const QString message = "'1E' is not a valid floating point value";
  // One message each for 5, Backspace and Enter.
  QCOMPARE(CapturedErrors(), QStringList({message, message, message}));
  QCOMPARE(editor->text(), QString("1E"));
  QCOMPARE(grid.currentRow(), 0);
  // Left puts the cursor before the E and Delete removes it. Both work although the text is still
  // no number, which gives the user a way out.
  QTest::keyClick(editor, Qt::Key_Left);
  QTest::keyClick(editor, Qt::Key_Delete);
  QCOMPARE(editor->text(), QString("1"));
  QCOMPARE(grid.item(0, 0)->text(), QString("1"));
  // Text set on the item shows in the open editor as well. 1E50 is well formed but too large, so
  // Enter reports an overflow and not a bad number.
  grid.item(0, 0)->setText("1E50");
  QCOMPARE(editor->text(), QString("1E50"));
  QTest::keyClick(editor, Qt::Key_Return);
  QCOMPARE(CapturedErrors().last(), QString("Floating point overflow"));
}

void StringGridRTest::cellValues() {
  LocaleScope scope("de");
  TStringGridR grid;
  grid.show();
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
  QCOMPARE(grid.GetCellValue(0, 4), 0.0f);
  QCOMPARE(grid.item(4, 0)->text(), QString("0,0000"));
  // Column 0, row 3; 5000 is above XMax and is written without clamping.
  grid.SetCellValue(0, 3, 5000.0f);
  QCOMPARE(grid.item(3, 0)->text(), QString("5000,0000"));
  grid.item(5, 0)->setText("-");
  QVERIFY_THROWS_EXCEPTION(veltrana::ConvertError, grid.GetCellValue(0, 5));
  // The open editor's text is the cell's: reading the cell reads what is typed and shows the result.
  QLineEdit* editor = OpenEditor(grid, 2);
  QVERIFY(editor);
  QTest::keyClicks(editor, "12,5");
  QCOMPARE(grid.GetCellValue(0, 2), 12.5f);
  QCOMPARE(editor->text(), QString("12,5000"));
}

// A modal error box takes the focus, so the editor closes (and may be deleted) while the key that
// failed is still being handled; nothing may touch it afterwards.
void StringGridRTest::errorBoxClosesTheEditor() {
  // Replaces the handler from init. exec runs an event loop of its own inside the key handling,
  // which is where the editor loses the focus.
  veltrana::SetErrorHandler([](const std::string& message) {
    CapturedErrors() << QString::fromStdString(message);
    QMessageBox box(QMessageBox::Critical, "Veltrana", QString::fromStdString(message));
    // exec blocks until the box is closed, so the timer has to be started first; without it the
    // test would hang.
    QTimer::singleShot(50, &box, &QMessageBox::accept);
    box.exec();
  });
  TStringGridR grid;
  grid.show();
  // Waits for an active window and not just an exposed one, as the test depends on the focus
  // moving from the editor to the box.
  QVERIFY(QTest::qWaitForWindowActive(&grid));
  QPointer<QLineEdit> editor = OpenEditor(grid, 0);
  QVERIFY(editor);
  QTest::keyClicks(editor, "1E");
  QTest::keyClick(editor, Qt::Key_5);
  // Carries out pending deleteLater calls now, so that an editor due for deletion is really gone
  // before the checks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Takes the message box handler out before the checks, because a failing QCOMPARE returns at
  // once and would leave it installed.
  veltrana::test::CaptureErrors();
  QCOMPARE(grid.item(0, 0)->text(), QString("1E"));
  // Whether the editor was deleted or just hidden is left open; both count as closed.
  QVERIFY(!editor || !editor->isVisible());
}

QTEST_MAIN(StringGridRTest)
#include "StringGridRTest.moc"
