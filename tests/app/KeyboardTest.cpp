// SPDX-License-Identifier: GPL-2.0-or-later
// Every control by the keyboard: Tab and Shift+Tab visit each control of each window once, in the
// order of their places, and leave the coefficient grids (whose cells the arrows move between);
// the clipboard keys act in a number box and a grid cell as the context menu's commands do.
#include <QApplication>
#include <QClipboard>
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMap>
#include <QPlainTextEdit>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/MainWindow.h"
#include "app/MainWindowPages.h"
#include "app/MainWindowPicture.h"
#include "controls/EditR.h"
#include "controls/StringGridR.h"
#include "tests/support/ControlNames.h"
#include "tests/support/MainWindowCase.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/TestWindows.h"

using namespace veltrana;
using namespace veltrana::test;

namespace {

const QStringList kMainFirst = {"Image1", "EditR7", "EditR8", "Button2", "Button1", "EditR1", "EditR2",
                                "EditR3", "EditR4", "EditR5", "EditR6", "PageControl1"};
const QStringList kPageXY = {"ListBox1", "StringGridR1", "ComboBox1", "EditR12", "EditR13",
                             "EditR14",  "EditR15",      "Button3",   "Button4", "Button5"};
// The four view buttons are one group: Tab stops at the checked one, the arrows move within it.
const QStringList kPageXYZ = {"ListBox2", "StringGridR2", "CheckBox1", "RadioButton1", "EditR9", "EditR10", "EditR11"};
const QStringList kPageXYZView3 = {"ListBox2", "StringGridR2", "CheckBox1", "EditR9", "RadioButton3", "EditR10", "EditR11"};

// The current cell's editor is open.
bool Editing(const TStringGridR* grid) { return grid->indexWidget(grid->currentIndex()) != nullptr; }

QString Focused() { return ControlName(QApplication::focusWidget()); }

// The controls the focus visits from the one it has, pressing the key `count` times.
QStringList Visit(Qt::Key key, int count) {
  QStringList seen;
  for (int i = 0; i < count; ++i) {
    QWidget* at = QApplication::focusWidget();
    if (!at) return seen << QStringLiteral("(no focus)");
    QTest::keyClick(at, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    seen << Focused();
  }
  return seen;
}

// The whole round, starting from the first control: forwards it ends back at the first, and
// backwards it is the same round reversed.
void CheckRound(QWidget* first, const QStringList& order) {
  first->setFocus(Qt::OtherFocusReason);
  QTRY_COMPARE(Focused(), order.first());
  QStringList forward = Visit(Qt::Key_Tab, int(order.size()));
  QStringList expected = order.mid(1) << order.first();
  QCOMPARE(forward, expected);
  QStringList backward = Visit(Qt::Key_Backtab, int(order.size()));
  QStringList reversed;
  for (qsizetype i = order.size() - 1; i >= 0; --i) reversed << order[i];
  QCOMPARE(backward, reversed);
}

}  // namespace

class KeyboardTest : public MainWindowCase {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(StartCaseWithWindow());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  void cleanup() { EndCase(); }

  void mainWindowTabOrder_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("page XY") << int(Page::XY) << "" << (QStringList(kMainFirst) << kPageXY);
    QTest::newRow("page XYZ") << int(Page::XYZ) << "RadioButton1" << (QStringList(kMainFirst) << kPageXYZ);
    QTest::newRow("page XYZ, view Z(X)") << int(Page::XYZ) << "RadioButton3"
                                         << (QStringList(kMainFirst) << kPageXYZView3);
  }
  void mainWindowTabOrder() {
    QFETCH(int, page);
    QFETCH(QString, view);
    QFETCH(QStringList, order);
    form->SetActivePage(Page(page));
    if (!view.isEmpty()) {
      // Chosen by the arrow keys, as a keyboard user would.
      form->RadioButton1->setFocus(Qt::TabFocusReason);
      while (!form->findChild<QAbstractButton*>(view)->isChecked()) {
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at, Qt::Key_Down);
        QVERIFY(QApplication::focusWidget() != at);
      }
      QCOMPARE(Focused(), view);
    }
    CheckRound(form->Image1, order);
    QVERIFY(errors->messages.isEmpty());
  }

  // Each button by its mnemonic from a box of the window: the command runs, and the box keeps
  // its text (Alt+X is no stepping key).
  void buttonsHaveTheirMnemonics_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("result");
    QTest::newRow("Value") << "Button2" << int(Qt::Key_V) << "Label14";
    QTest::newRow("Diagram") << "Button1" << int(Qt::Key_G) << "";
    QTest::newRow("Null") << "Button3" << int(Qt::Key_N) << "Label18";
    QTest::newRow("Extremum") << "Button4" << int(Qt::Key_X) << "Label19";
    QTest::newRow("Inflection") << "Button5" << int(Qt::Key_I) << "Label20";
  }
  void buttonsHaveTheirMnemonics() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, result);
    auto* pressed = form->findChild<QAbstractButton*>(button);
    QVERIFY(pressed);
    QSignalSpy clicks(pressed, &QAbstractButton::clicked);
    TEditR* box = form->EditR12;
    box->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(Focused(), QStringLiteral("EditR12"));
    const QString before = box->text();
    QTest::keyClick(box, Qt::Key(key), Qt::AltModifier);
    // The button shows itself pressed for a moment, then runs its command.
    QTRY_COMPARE(clicks.count(), 1);
    QCOMPARE(box->text(), before);
    if (!result.isEmpty()) QVERIFY(!form->findChild<QLabel*>(result)->text().isEmpty());
    QVERIFY(errors->messages.isEmpty());
  }

  // Alt and a stepping letter in a box whose page has no button for it types nothing.
  void altLettersDoNotStepABox_data() {
    QTest::addColumn<char>("key");
    QTest::newRow("Alt+X") << 'x';
    QTest::newRow("Alt+Z") << 'z';
    QTest::newRow("Alt+P") << 'p';
  }
  void altLettersDoNotStepABox() {
    QFETCH(char, key);
    form->SetActivePage(Page::XYZ);
    TEditR* box = form->EditR9;
    box->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(Focused(), QStringLiteral("EditR9"));
    const QString before = box->text();
    // As the window system sends it: the letter's text with Alt held.
    QTest::keyClick(box, key, Qt::AltModifier);
    QCOMPARE(box->text(), before);
    // Without Alt the letter steps the box as before.
    QTest::keyClick(box, Qt::Key_X);
    QVERIFY(box->text() != before);
    QVERIFY(errors->messages.isEmpty());
  }

  // Diagram > Trace starts the trace on the picture, which takes the keys; T is its key there.
  void traceIsInTheDiagramMenu() {
    QVERIFY(form->Diagram1->actions().contains(form->Trace1));
    QCOMPARE(form->Trace1->shortcut(), QKeySequence(Qt::Key_T));
    form->EditR1->setFocus(Qt::TabFocusReason);
    form->Trace1->trigger();
    QVERIFY(form->Trace());
    QTRY_COMPARE(Focused(), QStringLiteral("Image1"));
    const int at = form->Trace()->Position;
    QTest::keyClick(form->Image1, Qt::Key_Right);
    QCOMPARE(form->Trace()->Position, at + 1);
    QTest::keyClick(form->Image1, Qt::Key_Escape);
    QVERIFY(!form->Trace());
    QTest::keyClick(form->Image1, Qt::Key_T);
    QVERIFY(form->Trace());
    QVERIFY(errors->messages.isEmpty());
  }

  // In the File menu every item's mnemonic is its own, so that the letter runs it instead of only
  // moving between the items that share it; Open Data is Alt+F, A.
  void fileMenuMnemonicsAreDistinct() {
    QMap<QChar, QString> taken;
    for (QAction* item : form->File1->actions()) {
      const QString text = item->text();
      const qsizetype at = text.indexOf(QLatin1Char('&'));
      if (item->isSeparator() || at < 0 || at + 1 >= text.size()) continue;
      const QChar letter = text.at(at + 1).toLower();
      QVERIFY2(!taken.contains(letter), qPrintable(taken.value(letter) + QStringLiteral(" and ") + text));
      taken.insert(letter, text);
    }
    QVERIFY(taken.size() >= 7);
    QCOMPARE(form->OpenData1->text(), QStringLiteral("Open D&ata..."));
  }

  // Ctrl+Tab, Ctrl+PgDn and back with Shift or PgUp turn the pages from any control; the focus
  // stays where it was outside the pages and goes to the page shown from the one left.
  void pagesTurnFromAnyControl_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focusAfter");
    const int ctrl = int(Qt::ControlModifier), ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Tab in a range box") << "EditR1" << int(Qt::Key_Tab) << ctrl << "EditR1";
    QTest::newRow("Ctrl+PgDn in a range box") << "EditR2" << int(Qt::Key_PageDown) << ctrl << "EditR2";
    QTest::newRow("Ctrl+Shift+Tab on the picture") << "Image1" << int(Qt::Key_Backtab) << ctrlShift << "Image1";
    QTest::newRow("Ctrl+PgUp on the Value button") << "Button2" << int(Qt::Key_PageUp) << ctrl << "Button2";
    QTest::newRow("Ctrl+Tab in the grid") << "StringGridR1" << int(Qt::Key_Tab) << ctrl << "ListBox2";
    QTest::newRow("Ctrl+PgDn in the search box") << "EditR12" << int(Qt::Key_PageDown) << ctrl << "ListBox2";
  }
  void pagesTurnFromAnyControl() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focusAfter);
    form->SetActivePage(Page::XY);
    auto* start = form->findChild<QWidget*>(from);
    QVERIFY(start);
    start->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(Focused(), from);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form->ActivePage(), Page::XYZ);
    QTRY_COMPARE(Focused(), focusAfter);
    // And back again, by the same key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form->ActivePage(), Page::XY);
    QVERIFY(errors->messages.isEmpty());
  }

  void dialogTabOrder_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("System of coordinates")
        << "sc" << QStringList{"TabControl1", "EditR1", "EditR2", "EditR3", "Button1", "Button2", "CheckBox1"};
    QTest::newRow("About box") << "about" << QStringList{"Memo1", "Label3", "Label4", "Label5"};
  }
  void dialogTabOrder() {
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    TestWindows windows;
    QWidget* w = windows.ByName(window, form.get());
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QWidget* first = w->findChild<QWidget*>(order.first());
    QVERIFY(first);
    CheckRound(first, order);
    if (window == "about") QCOMPARE(windows.about.Memo1->toPlainText(), QString::fromUtf8("Графики функций одного и двух переменных."));
    w->hide();
  }

  // Tab in an open cell editor keeps what was typed and goes on to the next control; Shift+Tab
  // goes back to the one before; the arrow keys move between the cells.
  void tabLeavesTheGridFromItsEditor_data() {
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("next");
    QTest::newRow("Tab") << true << "ComboBox1";
    QTest::newRow("Shift+Tab") << false << "ListBox1";
  }
  void tabLeavesTheGridFromItsEditor() {
    QFETCH(bool, forward);
    QFETCH(QString, next);
    TStringGridR* grid = form->StringGridR1;
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->currentRow(), 1);
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(grid->currentRow(), 0);
    QTest::keyClick(grid, Qt::Key_4);
    QVERIFY(Editing(grid));
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_2);
    QVERIFY(editor && editor != grid);
    QTest::keyClick(editor, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
    QTRY_COMPARE(Focused(), next);
    QVERIFY(!Editing(grid));
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("42"));
    QVERIFY(errors->messages.isEmpty());
  }

  // Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V in a number box: the pasted text passes the filter typing
  // passes and is read as typed text is; a typed letter is still filtered away.
  void clipboardKeysInABox() {
    LocaleScope locale("en");
    TEditR* box = form->EditR1;
    box->setFocus(Qt::TabFocusReason);
    box->setText(QStringLiteral("12.5000"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), QStringLiteral("12.5000"));
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12.5000"));
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(box->text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12.5000"));
    QGuiApplication::clipboard()->setText(QStringLiteral("-7.25"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("-7.25"));
    QTest::keyClick(box, Qt::Key_Q);
    QCOMPARE(box->text(), QStringLiteral("-7.25"));
    QCOMPARE(box->GetXVal(), -7.25f);
    QCOMPARE(box->text(), QStringLiteral("-7.2500"));
    // Letters do not get in by the clipboard either: "abc" pastes nothing, and the box keeps its text.
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("-7.2500"));
    // What the filter keeps can still fail when it is read, as a typed text does.
    QGuiApplication::clipboard()->setText(QStringLiteral("1-e-"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("1-e-"));
    QVERIFY_THROWS_EXCEPTION(std::exception, box->GetXVal());
    QVERIFY(errors->messages.isEmpty());
  }

  // In a grid cell, closed or with its editor open.
  void clipboardKeysInACell() {
    LocaleScope locale("en");
    TStringGridR* grid = form->StringGridR1;
    grid->setFocus(Qt::TabFocusReason);
    grid->SetCellValue(0, 1, 3.5f);
    grid->setCurrentCell(1, 0);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3.5000"));
    QVERIFY(!Editing(grid));
    // Paste into a closed cell replaces its text, in the editor it opens.
    QGuiApplication::clipboard()->setText(QStringLiteral("2.5"));
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(Editing(grid));
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("2.5"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("2.5"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(editor->selectedText(), QStringLiteral("2.5"));
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2.5"));
    QCOMPARE(grid->item(1, 0)->text(), QString());
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("2.52.5"));
    QTest::keyClick(editor, Qt::Key_Escape);
    // Cut of a closed cell takes its whole text.
    grid->SetCellValue(0, 2, -4.0f);
    grid->setCurrentCell(2, 0);
    QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("-4.0000"));
    QCOMPARE(grid->item(2, 0)->text(), QString());
    QCOMPARE(grid->GetCellValue(0, 2), 0.0f);
    QVERIFY(errors->messages.isEmpty());
  }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
