// SPDX-License-Identifier: GPL-2.0-or-later
// Text pasted into a number box or a grid cell passes the filter typing passes, by every way a
// text is pasted, and of several lines only the first comes in; a paste that would leave a box
// out of its range is refused and says so; Escape in a cell gives back the text the cell had when
// editing began.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include "controls/EditR.h"
#include "controls/StringGridR.h"
#include "tests/support/QtTestSupport.h"

using veltrana::TEditR;
using veltrana::TStringGridR;
using veltrana::test::CapturedErrors;
using veltrana::test::LocaleScope;

namespace {

enum class Route { CtrlV, ShiftInsert, ContextMenu, Drop };

// Pastes `text` into the line edit by the route; the edit has the focus and its text selected.
void Paste(QLineEdit* edit, const QString& text, Route route) {
  QGuiApplication::clipboard()->setText(text);
  switch (route) {
    case Route::CtrlV:
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      break;
    case Route::ShiftInsert:
      QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case Route::ContextMenu: {
      QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
      QApplication::sendEvent(edit, &event);
      QMenu* menu = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
      QVERIFY(menu);
      QAction* paste = nullptr;
      for (QAction* action : menu->actions())
        if (action->text().startsWith(QStringLiteral("&Paste"))) paste = action;
      QVERIFY(paste);
      QVERIFY(paste->isEnabled());
      paste->trigger();
      menu->close();
      break;
    }
    case Route::Drop: {
      QMimeData data;
      data.setText(text);
      const QPointF at(edit->width() - 2, edit->height() / 2);
      QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(edit, &enter);
      QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(edit, &drop);
      break;
    }
  }
}

QLineEdit* OpenEditor(TStringGridR& grid, int row) {
  grid.setCurrentCell(row, 0);
  grid.editItem(grid.item(row, 0));
  return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

}  // namespace

Q_DECLARE_METATYPE(Route)

class PasteAndEscapeTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { veltrana::test::CaptureErrors(); }

  void pastedTextPassesTheFilter_data() {
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");  // empty: nothing to paste, the text stays
    const std::pair<const char*, Route> routes[] = {{"Ctrl+V", Route::CtrlV},
                                                    {"Shift+Insert", Route::ShiftInsert},
                                                    {"context menu", Route::ContextMenu},
                                                    {"drop", Route::Drop}};
    for (const auto& [name, route] : routes) {
      QTest::addRow("%s letters", name) << route << "en" << "abc" << "";
      QTest::addRow("%s step letters", name) << route << "en" << "xXzZpP" << "";
      QTest::addRow("%s number", name) << route << "en" << "-1.5e-3" << "-1.5e-3";
      QTest::addRow("%s number among letters", name) << route << "en" << " 1a2,5\t" << "12.5";
      QTest::addRow("%s point to comma", name) << route << "de" << "3.25" << "3,25";
      QTest::addRow("%s control characters", name) << route << "en" << "7\x1b\t" "8" << "78";
      // A box holds one number: the lines after the first are not run together with it.
      QTest::addRow("%s two lines", name) << route << "en" << "1\n2" << "1";
      QTest::addRow("%s lines ended by CR LF", name) << route << "de" << "2.5\r\n3.5\r\n" << "2,5";
      QTest::addRow("%s first line empty", name) << route << "en" << "\r\n 6\n7" << "6";
    }
  }

  void pastedTextPassesTheFilter() {
    QFETCH(Route, route);
    QFETCH(QString, locale);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    const LocaleScope scope(locale);
    QWidget window;
    auto* box = new TEditR(&window);
    box->setGeometry(0, 0, 120, 24);
    // Wide enough for every number pasted here: the range is not what this test is about.
    box->SetXMin(-1000);
    box->SetXMax(1000);
    auto* grid = new TStringGridR(&window);
    grid->setGeometry(0, 40, 89, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString before = QStringLiteral("4");
    // A drop puts the text where it falls, at the end; the other routes replace the selection.
    const QString after = kept.isEmpty() ? before : route == Route::Drop ? before + kept : kept;

    box->setText(before);
    box->setFocus();
    box->selectAll();
    Paste(box, pasted, route);
    QCOMPARE(box->text(), after);

    grid->item(1, 0)->setText(before);
    QLineEdit* editor = OpenEditor(*grid, 1);
    QVERIFY(editor);
    editor->selectAll();
    Paste(editor, pasted, route);
    QCOMPARE(editor->text(), after);
    QCOMPARE(grid->item(1, 0)->text(), after);
    QVERIFY(CapturedErrors().isEmpty());
  }

  // A paste that would leave a number outside the box's bounds is refused with a message that
  // names the box and its range, where reading the box later would clamp it without a word. The
  // grid does not clamp, so its cells take the number.
  void pastedValueOutOfRangeIsRefused_data() {
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("held");  // what the box would hold, whose number is out of range
    const std::pair<const char*, Route> routes[] = {{"Ctrl+V", Route::CtrlV},
                                                    {"Shift+Insert", Route::ShiftInsert},
                                                    {"context menu", Route::ContextMenu},
                                                    {"drop", Route::Drop}};
    for (const auto& [name, route] : routes) {
      // A drop puts the text at the end, after the 4 already there.
      const char* above = route == Route::Drop ? "4250" : "250";
      QTest::addRow("%s above", name) << route << "250" << above;
      QTest::addRow("%s above, two lines", name) << route << "250\n5" << above;
      QTest::addRow("%s below", name) << route << "-100.5" << (route == Route::Drop ? "" : "-100.5");
    }
  }

  void pastedValueOutOfRangeIsRefused() {
    QFETCH(Route, route);
    QFETCH(QString, pasted);
    QFETCH(QString, held);
    const LocaleScope scope("en");
    QWidget window;
    auto* box = new TEditR(&window);
    box->setGeometry(0, 0, 120, 24);
    box->SetXMin(-100);
    box->SetXMax(100);
    box->setAccessibleName(QStringLiteral("MIN"));
    auto* grid = new TStringGridR(&window);
    grid->setGeometry(0, 40, 89, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    box->setText(QStringLiteral("4"));
    box->setFocus();
    box->selectAll();
    Paste(box, pasted, route);
    if (held.isEmpty()) {
      // "4-100.5" is no number yet: let in, as typing it would be, and reported when it is read.
      QCOMPARE(box->text(), QStringLiteral("4-100.5"));
      QVERIFY(CapturedErrors().isEmpty());
    } else {
      QCOMPARE(box->text(), QStringLiteral("4"));
      QCOMPARE(CapturedErrors(),
               QStringList{"MIN: '" + held + "' is out of range; the box takes -100.0000 to 100.0000"});
    }
    CapturedErrors().clear();

    grid->item(1, 0)->setText(QStringLiteral("4"));
    QLineEdit* editor = OpenEditor(*grid, 1);
    QVERIFY(editor);
    editor->selectAll();
    Paste(editor, pasted, route);
    const QString first = pasted.section(QLatin1Char('\n'), 0, 0);
    QCOMPARE(grid->item(1, 0)->text(), route == Route::Drop ? "4" + first : first);
    QVERIFY(CapturedErrors().isEmpty());
  }

  // Escape restores the text of when the editor opened, whatever was done in it since.
  void escapeRestoresTheCell_data() {
    QTest::addColumn<QString>("keys");
    QTest::newRow("typed over") << "type";
    QTest::newRow("cut in the editor") << "cut";
    QTest::newRow("cut of the closed cell") << "cut closed";
    QTest::newRow("pasted into the closed cell") << "paste closed";
    QTest::newRow("emptied by backspace") << "backspace";
  }

  void escapeRestoresTheCell() {
    QFETCH(QString, keys);
    const LocaleScope scope("en");
    TStringGridR grid;
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetCellValue(0, 2, 12.5f);
    const QString original = grid.item(2, 0)->text();
    grid.setFocus();
    grid.setCurrentCell(2, 0);
    QLineEdit* editor = nullptr;
    if (keys == "cut closed") {
      QTest::keyClick(&grid, Qt::Key_X, Qt::ControlModifier);
    } else if (keys == "paste closed") {
      QGuiApplication::clipboard()->setText(QStringLiteral("99"));
      QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    } else {
      editor = OpenEditor(grid, 2);
      QVERIFY(editor);
      QTest::keyClick(editor, Qt::Key_End);
      if (keys == "type") QTest::keyClicks(editor, "34");
      if (keys == "cut") {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
      }
      if (keys == "backspace")
        for (int i = 0; i < 10; ++i) QTest::keyClick(editor, Qt::Key_Backspace);
    }
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QVERIFY(grid.item(2, 0)->text() != original);  // the cell follows the edit...
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!grid.isPersistentEditorOpen(grid.model()->index(2, 0)) && QApplication::focusWidget() == &grid);
    QCOMPARE(grid.item(2, 0)->text(), original);  // ...and Escape takes it back
    QCOMPARE(grid.GetCellValue(0, 2), 12.5f);
    QVERIFY(CapturedErrors().isEmpty());
  }
};

QTEST_MAIN(PasteAndEscapeTest)
#include "PasteAndEscapeTest.moc"
