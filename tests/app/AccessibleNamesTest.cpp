// SPDX-License-Identifier: GPL-2.0-or-later
// What a screen reader reads: every control of every window that the keyboard reaches has an
// accessible name, the boxes, lists, grids and the picture the one their captions give them, the
// buttons their captions and the tabs the caption of the tab shown. In the tree a reader walks,
// the result labels and the status line are named for what they hold and read their text as
// their value, the picture is an image, the grids' rows are the letters A to J, and no name ends
// in blanks. The picture's focus frame lies outside its pixels.
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "app/ResultText.h"
#include "windows/FileDialog.h"
#include "controls/StringGridR.h"
#include "tests/support/ControlNames.h"
#include "tests/support/MainWindowCase.h"
#include "tests/support/TestWindows.h"

using namespace veltrana;
using namespace veltrana::test;

namespace {

using Names = std::map<QString, QString>;

QString AccessibleName(QWidget* w) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
  return face ? face->text(QAccessible::Name) : QString();
}

// Every widget that Tab can give the focus to, by the control it belongs to (the line edit of a
// combo box, the tab bar of a page control), with the name a screen reader says on reaching it.
// The scroll arrows of a tab bar are not reached: the bar's own arrow keys do their work; nor is
// the list of a combo box, which is a window of its own.
Names ReachableNames(QWidget* window) {
  Names names;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
    if (w->window() != window || qobject_cast<QTabBar*>(w->parentWidget())) continue;
    names[ControlName(w)] = AccessibleName(w);
  }
  return names;
}

// Every node of the tree a reader walks down from the window, the window's own first.
void Walk(QAccessibleInterface* node, const std::function<void(QAccessibleInterface*)>& visit, int depth = 0) {
  if (!node || depth > 40) return;
  visit(node);
  for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), visit, depth + 1);
}

// The node of `object` as the walk from its window reaches it; none when the walk does not.
QAccessibleInterface* Reached(QObject* object, QWidget* window) {
  QAccessibleInterface* found = nullptr;
  Walk(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface* node) {
    if (node->object() == object) found = node;
  });
  return found;
}

// What the node's text interface reads, whole; a mark when it has none.
QString ReadText(QAccessibleInterface* node) {
  QAccessibleTextInterface* text = node->textInterface();
  return text ? text->text(0, text->characterCount()) : QStringLiteral("(no text interface)");
}

QString Listing(const Names& names) {
  QStringList out;
  for (const auto& [control, name] : names) out << control + QStringLiteral(" = '") + name + QLatin1Char('\'');
  return out.join(QStringLiteral(", "));
}

}  // namespace

class AccessibleNamesTest : public MainWindowCase {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(StartCaseWithWindow()); }
  void cleanup() { EndCase(); }

  void everyControlHasItsName_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<Names>("expected");
    QTest::newRow("main window") << "main"
                                 << Names{{"Image1", "Diagram"},
                                          {"EditR7", "Value X"},
                                          {"EditR8", "Value Y"},
                                          {"Button2", "Value"},
                                          {"Button1", "Diagram"},
                                          {"EditR1", "X min"},
                                          {"EditR2", "X max"},
                                          {"EditR3", "X del"},
                                          {"EditR4", "Y min"},
                                          {"EditR5", "Y max"},
                                          {"EditR6", "Y del"},
                                          {"PageControl1", "XY"},
                                          {"ListBox1", "Function"},
                                          {"StringGridR1", "Coefficients"},
                                          {"ComboBox1", "Extremum method"},
                                          {"EditR12", "MIN"},
                                          {"EditR13", "MAX"},
                                          {"EditR14", "X-Error"},
                                          {"EditR15", "Y-Error"},
                                          {"Button3", "Null"},
                                          {"Button4", "Extremum"},
                                          {"Button5", "Inflection"},
                                          {"ListBox2", "Function"},
                                          {"StringGridR2", "Coefficients"},
                                          {"CheckBox1", "All section"},
                                          {"RadioButton1", "Z(X,Y)"},
                                          {"RadioButton2", "Z(Y)"},
                                          {"RadioButton3", "Z(X)"},
                                          {"RadioButton4", "Y(X)"},
                                          {"EditR9", "Section X"},
                                          {"EditR10", "Section Y"},
                                          {"EditR11", "Section Z"}};
    QTest::newRow("System of coordinates") << "sc"
                                           << Names{{"TabControl1", "Axis X"},
                                                    {"EditR1", "Min value"},
                                                    {"EditR2", "Max value"},
                                                    {"EditR3", "Interval"},
                                                    {"Button1", "OK"},
                                                    {"Button2", "Cancel"},
                                                    {"CheckBox1", "Linking of points"}};
    QTest::newRow("Text File Editor") << "ed" << Names{{"Memo1", "Text"}};
    QTest::newRow("About box") << "about" << Names{{"Memo1", "About"}, {"Label3", "e-mail"}, {"Label4", "www"}, {"Label5", "Licences"}};
  }
  void everyControlHasItsName() {
    QFETCH(QString, window);
    QFETCH(Names, expected);
    TestWindows windows;
    const Names names = ReachableNames(windows.ByName(window, form.get()));
    QVERIFY2(names == expected, qPrintable(Listing(names)));
  }

  // Names are said as they stand: a blank at the end of one ("X ", the list entries "Y=Aln(BX)  ")
  // is read out by some readers and breaks a search for the name.
  void noNameEndsInBlanks_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "main";
    QTest::newRow("System of coordinates") << "sc";
    QTest::newRow("Text File Editor") << "ed";
    QTest::newRow("About box") << "about";
  }
  void noNameEndsInBlanks() {
    QFETCH(QString, window);
    TestWindows windows;
    QStringList blanked;
    int nodes = 0;
    Walk(QAccessible::queryAccessibleInterface(windows.ByName(window, form.get())), [&](QAccessibleInterface* node) {
      ++nodes;
      const QString name = node->text(QAccessible::Name);
      if (!name.isEmpty() && name.back().isSpace()) blanked << QLatin1Char('\'') + name + QLatin1Char('\'');
    });
    QVERIFY2(nodes > 5, qPrintable(QString::number(nodes)));
    QVERIFY2(blanked.isEmpty(), qPrintable(blanked.join(QStringLiteral(", "))));
  }

  // The parts Qt describes too little by itself, each reached in the tree from the window.
  void partsAreNamedForWhatTheyHold_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("picture") << "Image1" << int(QAccessible::Graphic) << "Diagram";
    QTest::newRow("method") << "ComboBox1" << int(QAccessible::ComboBox) << "Extremum method";
    QTest::newRow("Value") << "Label14" << int(QAccessible::StaticText) << "Value result";
    QTest::newRow("Null") << "Label18" << int(QAccessible::StaticText) << "Null result";
    QTest::newRow("Extremum") << "Label19" << int(QAccessible::StaticText) << "Extremum result";
    QTest::newRow("Inflection") << "Label20" << int(QAccessible::StaticText) << "Inflection result";
    QTest::newRow("status line") << "StatusLine1" << int(QAccessible::StaticText) << "Values under the mouse";
  }
  void partsAreNamedForWhatTheyHold() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    auto* widget = form->findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* node = Reached(widget, form.get());
    QVERIFY2(node, "not in the tree from the window");
    QCOMPARE(int(node->role()), role);
    QCOMPARE(node->text(QAccessible::Name), name);
  }

  // A result is read as the label's value and text, and goes with the label's text.
  void resultLabelsReadTheirValue_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label");
    QTest::newRow("Value") << "Button2" << "Label14";
    QTest::newRow("Null") << "Button3" << "Label18";
    QTest::newRow("Extremum") << "Button4" << "Label19";
    QTest::newRow("Inflection") << "Button5" << "Label20";
  }
  void resultLabelsReadTheirValue() {
    QFETCH(QString, button);
    QFETCH(QString, label);
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(6);  // sin(x): a zero, an extremum and an inflection in [-2, 2]
    f.Button1->click();
    auto* result = f.findChild<QLabel*>(label);
    QAccessibleInterface* node = Reached(result, &f);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Value), QString());
    QCOMPARE(ReadText(node), QString());
    f.findChild<QPushButton*>(button)->click();
    QVERIFY(errors->messages.isEmpty());
    const QString shown = result->text();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(node->text(QAccessible::Value), shown);
    QCOMPARE(ReadText(node), shown);
    QCOMPARE(node->textInterface()->text(1, 3), shown.mid(1, 2));
    QCOMPARE(node->text(QAccessible::Name), result->accessibleName());  // the name stays
    f.Button1->click();  // a new diagram empties the results, and what is read of them
    QCOMPARE(node->text(QAccessible::Value), QString());
  }

  // The method box says its name, its choice being its value; its children stay those of a combo
  // box: the list of choices and the line edit.
  void methodBoxReadsItsChoiceAsValue() {
    QComboBox* box = form->ComboBox1;
    QAccessibleInterface* node = Reached(box, form.get());
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Value), QStringLiteral("Derivation"));
    box->setCurrentIndex(1);
    QCOMPARE(node->text(QAccessible::Value), QStringLiteral("Gold Section"));
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Extremum method"));
    QCOMPARE(node->childCount(), 2);
    QCOMPARE(node->child(0)->role(), QAccessible::List);
    QCOMPARE(node->child(0)->childCount(), 2);
    QCOMPARE(node->child(1)->object(), box->lineEdit());
    QCOMPARE(node->indexOfChild(node->child(1)), 1);
    QVERIFY(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
  }

  // Each row of a grid is read by its coefficient's letter; the header itself is not shown.
  void gridRowsAreTheCoefficientLetters_data() {
    QTest::addColumn<QString>("grid");
    QTest::newRow("XY") << "StringGridR1";
    QTest::newRow("XYZ") << "StringGridR2";
  }
  void gridRowsAreTheCoefficientLetters() {
    QFETCH(QString, grid);
    auto* table = form->findChild<TStringGridR*>(grid);
    QAccessibleInterface* node = Reached(table, form.get());
    QVERIFY(node && node->tableInterface());
    QAccessibleTableInterface* cells = node->tableInterface();
    QCOMPARE(cells->rowCount(), 10);
    QStringList rows, headers;
    for (int row = 0; row < cells->rowCount(); ++row) {
      const QList<QAccessibleInterface*> header = cells->cellAt(row, 0)->tableCellInterface()->rowHeaderCells();
      headers << (header.size() == 1 ? header.front()->text(QAccessible::Name) : QStringLiteral("?"));
    }
    Walk(node, [&](QAccessibleInterface* n) {
      if (n->role() == QAccessible::RowHeader) rows << n->text(QAccessible::Name);
    });
    const QStringList letters = QString("A B C D E F G H I J").split(QLatin1Char(' '));
    QCOMPARE(headers, letters);
    QCOMPARE(rows, letters);
    QVERIFY(table->verticalHeader()->isHidden());
  }

  // The area's result, the trace's reading and the view's ranges are read as their text, each
  // under its name, reached from the window.
  void statusPartsReadTheirText_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("contains");
    QTest::newRow("area") << "AreaLabel1" << "Area" << "Area";
    QTest::newRow("trace and view") << "ViewLine1" << "View of the diagram" << "View X";
  }
  void statusPartsReadTheirText() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, contains);
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(6);  // sin(x)
    f.Button1->click();
    auto* label = f.findChild<QLabel*>(control);
    QVERIFY(label);
    QAccessibleInterface* node = Reached(label, &f);
    QVERIFY2(node, "not in the tree from the window");
    QCOMPARE(int(node->role()), int(QAccessible::StaticText));
    QCOMPARE(node->text(QAccessible::Name), name);
    QCOMPARE(node->text(QAccessible::Value), QString());
    f.ZoomIn1->trigger();
    f.Area1->trigger();
    f.Image1->setFocus();
    QTest::keyClick(f.Image1, Qt::Key_T);
    QVERIFY(errors->messages.isEmpty());
    const QString read = node->text(QAccessible::Value);
    QVERIFY2(read.contains(contains), qPrintable(read));
    for (const QChar markup : {QChar('<'), QChar('&'), QChar(QChar::Nbsp)}) QVERIFY2(!read.contains(markup), qPrintable(read));
    QCOMPARE(ReadText(node), read);
    if (control == "ViewLine1") QVERIFY2(read.contains(QStringLiteral("Y=Asin(BX+C)")), qPrintable(read));
  }

  // The picture is described by what it shows: its curves and the ranges of its axes, or the
  // surface, its view and its ranges.
  void pictureDescribesWhatItShows() {
    TForm1& f = *form;
    QAccessibleInterface* node = Reached(f.Image1, &f);
    QVERIFY(node);
    f.ListBox1->setCurrentRow(6);
    f.Button1->click();
    f.AddDerivative1->trigger();
    QVERIFY(errors->messages.isEmpty());
    const AxisRange& x = Params().AxisX;
    const QString curves = node->text(QAccessible::Description);
    QVERIFY2(curves.startsWith(QStringLiteral("Curves Y=Asin(BX+C), ")), qPrintable(curves));
    QVERIFY2(curves.contains(QStringLiteral("X from %1 to %2").arg(ResultText(x.Min), ResultText(x.Max))), qPrintable(curves));
    QVERIFY2(curves.contains(QStringLiteral(", Y from ")), qPrintable(curves));
    // A view tells its own ranges.
    f.ZoomIn1->trigger();
    const ViewRanges view = *f.Image1->Drawing->View;
    QVERIFY2(node->text(QAccessible::Description).contains(QStringLiteral("X from %1 to %2").arg(ResultText(view.X.Min), ResultText(view.X.Max))),
             qPrintable(node->text(QAccessible::Description)));
    f.SetActivePage(Page::XYZ);
    f.Button1->click();
    QVERIFY(errors->messages.isEmpty());
    const QString surface = node->text(QAccessible::Description);
    QVERIFY2(surface.startsWith(QStringLiteral("F=A+BX+CY, its surface Z(X,Y); X from ")), qPrintable(surface));
    QVERIFY2(surface.contains(QStringLiteral(", Z from ")), qPrintable(surface));
  }

  // The file dialogs name their folder box, their list of files, the name box and the type box.
  void fileDialogPartsHaveNames() {
    TFileDialog dialog(form.get(), TFileDialog::Mode::Open, {QStringLiteral("All (*)"), QStringLiteral("Real number files (*.rlt)")},
                       QDir::currentPath(), QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const Names names = ReachableNames(&dialog);
    const Names expected{{"LookIn", "Look in"}, {"Up", "Up"},         {"Files", "Files"},   {"FileName", "File name"},
                         {"Accept", "Open"},    {"FileTypes", "Files of type"}, {"Cancel", "Cancel"}};
    QVERIFY2(names == expected, qPrintable(Listing(names)));
    // The type box keeps its choice as its value.
    QAccessibleInterface* types = Reached(dialog.findChild<QComboBox*>(QStringLiteral("FileTypes")), &dialog);
    QVERIFY(types);
    QCOMPARE(types->text(QAccessible::Value), QStringLiteral("All (*)"));
    dialog.reject();
  }

  // The status line reads what it shows, as words, not its markup.
  void statusLineReadsItsText() {
    TForm1& f = *form;
    QAccessibleInterface* node = Reached(f.StatusLine1, &f);
    QVERIFY(node);
    f.ListBox1->setCurrentRow(6);  // sin(x)
    f.Button1->click();
    QTest::mouseMove(f.Image1, QPoint(293, 161));  // the origin of the default axes
    QVERIFY(!f.StatusLine1->text().isEmpty());
    const QString read = node->text(QAccessible::Value);
    const QString zero = QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("0000");
    QVERIFY2(read.startsWith(QStringLiteral("X ") + zero + QStringLiteral("   Y ") + zero), qPrintable(read));
    QVERIFY2(read.contains(QStringLiteral("at X ")), qPrintable(read));
    QVERIFY2(read.contains(QStringLiteral("Y=Asin(BX+C)")), qPrintable(read));
    for (const QChar markup : {QChar('<'), QChar('&'), QChar(QChar::Nbsp)})
      QVERIFY2(!read.contains(markup), qPrintable(read));
    QCOMPARE(ReadText(node), read);
    emit f.Image1->PointerLeft();
    QCOMPARE(node->text(QAccessible::Value), QString());
  }

  // With the focus, by the keyboard or by a click, the picture has a frame of the highlight colour
  // around it, outside its pixels, which stay exactly what was drawn; the frame goes with the focus.
  void pictureFocusFrameStandsOutside_data() {
    QTest::addColumn<int>("reason");
    QTest::newRow("Tab") << int(Qt::TabFocusReason);
    QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason);
    QTest::newRow("click") << int(Qt::MouseFocusReason);
  }
  void pictureFocusFrameStandsOutside() {
    QFETCH(int, reason);
    TForm1& f = *form;
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.Button1->setFocus(Qt::TabFocusReason);
    const QRect place = f.Image1->geometry();
    const QRect around = place.adjusted(-2, -2, 2, 2);
    const QImage pictureBefore = f.Image1->grab().toImage();
    const QImage areaBefore = f.Client->grab(around).toImage();
    const QRgb highlight = f.Image1->palette().color(QPalette::Highlight).rgb();

    f.Image1->setFocus(static_cast<Qt::FocusReason>(reason));
    QVERIFY(f.Image1->hasFocus());
    const QImage area = f.Client->grab(around).toImage();
    QCOMPARE(f.Image1->grab().toImage(), pictureBefore);
    // Inside: the picture's own pixels. Around: every pixel of a ring two pixels wide.
    QCOMPARE(area.copy(QRect(QPoint(2, 2), place.size())), areaBefore.copy(QRect(QPoint(2, 2), place.size())));
    QCOMPARE(area.copy(QRect(QPoint(2, 2), place.size())).convertToFormat(QImage::Format_RGB32),
             pictureBefore.convertToFormat(QImage::Format_RGB32));
    int ring = 0, lit = 0;
    for (int y = 0; y < area.height(); ++y)
      for (int x = 0; x < area.width(); ++x) {
        if (QRect(QPoint(2, 2), place.size()).contains(x, y)) continue;
        ++ring;
        if (area.pixel(x, y) == highlight) ++lit;
        QVERIFY2(areaBefore.pixel(x, y) != highlight, "the frame was there before the focus");
      }
    QCOMPARE(lit, ring);

    f.Button1->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.Client->grab(around).toImage(), areaBefore);
  }
};

QTEST_MAIN(AccessibleNamesTest)
#include "AccessibleNamesTest.moc"
