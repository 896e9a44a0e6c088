// SPDX-License-Identifier: GPL-2.0-or-later
// What a screen reader reads: every control of every window that the keyboard reaches has an
// accessible name, the boxes, lists, grids and the picture the one their captions give them, the
// buttons their captions and the tabs the caption of the tab shown.
#include <QAccessible>
#include <QTabBar>
#include <QTest>
#include <map>
#include <memory>

#include "app/MainWindow.h"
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
                                 << Names{{"Image1", "Diagram picture"},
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
                                          // Qt names a combo box on this desktop by its choice, the method.
                                          {"ComboBox1", "Derivation"},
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
    QTest::newRow("About box") << "about" << Names{{"Memo1", "About"}, {"Label3", "e-mail"}, {"Label4", "www"}};
  }
  void everyControlHasItsName() {
    QFETCH(QString, window);
    QFETCH(Names, expected);
    TestWindows windows;
    const Names names = ReachableNames(windows.ByName(window, form.get()));
    QVERIFY2(names == expected, qPrintable(Listing(names)));
  }
};

QTEST_MAIN(AccessibleNamesTest)
#include "AccessibleNamesTest.moc"
