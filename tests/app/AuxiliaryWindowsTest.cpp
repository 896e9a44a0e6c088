// SPDX-License-Identifier: GPL-2.0-or-later
// The program's own coordinate system dialog, editor and About box: none exists after the start;
// each is made by the first command that shows it, and the same window, with what it holds,
// comes back at every later showing.
#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "app/MainWindow.h"
#include "tests/support/MainWindowCase.h"
#include "windows/AboutBox.h"
#include "windows/FormED.h"
#include "windows/FormSC.h"

using namespace veltrana;
using namespace veltrana::test;

namespace {

template <typename W>
int CountOf() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<W*>(w) != nullptr;
  return n;
}

// Triggers the menu item and closes the modal window it shows; the window, or null.
QWidget* ShowAndClose(TForm1& f, const QString& item, const std::function<void(QWidget*)>& whileShown = {}) {
  QWidget* shown = nullptr;
  QTimer::singleShot(0, &f, [&] {
    shown = QApplication::activeModalWidget();
    if (shown && whileShown) whileShown(shown);
    if (shown) shown->close();
  });
  f.findChild<QAction*>(item)->trigger();
  return shown;
}

}  // namespace

class AuxiliaryWindowsTest : public MainWindowCase {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(StartCase());
    form = std::make_unique<TForm1>();
    form->MakeAuxiliaryWindowsOnDemand();
    form->show();
    QVERIFY(errors->messages.isEmpty());
  }
  void cleanup() { EndCase(); }

  void noneIsMadeAtStart() {
    QCOMPARE(CountOf<TFormSC>(), 0);
    QCOMPARE(CountOf<TFormED>(), 0);
    QCOMPARE(CountOf<TAboutBox>(), 0);
    // Closing asks nothing of an editor that was never shown.
    QVERIFY(form->close());
    QVERIFY(dialogs->questions.isEmpty());
    QCOMPARE(CountOf<TFormED>(), 0);
  }

  void eachIsMadeOnceAtItsFirstShowing_data() {
    QTest::addColumn<QString>("item");
    QTest::newRow("System Coord") << "SystemCoord1";
    QTest::newRow("Edition File") << "EditionFile1";
    QTest::newRow("About") << "About1";
  }
  void eachIsMadeOnceAtItsFirstShowing() {
    QFETCH(QString, item);
    QWidget* first = ShowAndClose(*form, item);
    QVERIFY(first);
    QCOMPARE(bool(qobject_cast<TFormSC*>(first)), item == "SystemCoord1");
    QCOMPARE(bool(qobject_cast<TFormED*>(first)), item == "EditionFile1");
    QCOMPARE(bool(qobject_cast<TAboutBox*>(first)), item == "About1");
    QCOMPARE(CountOf<TFormSC>() + CountOf<TFormED>() + CountOf<TAboutBox>(), 1);
    QCOMPARE(ShowAndClose(*form, item), first);
    QVERIFY(errors->messages.isEmpty());
  }

  // The editor made on demand keeps its text between showings, and closing the program asks
  // about it.
  void theEditorKeepsItsTextAndIsAskedAtClose() {
    ShowAndClose(*form, "EditionFile1", [](QWidget* w) {
      static_cast<TFormED*>(w)->Memo1->insertPlainText(QStringLiteral("kept"));
    });
    QString seen;
    ShowAndClose(*form, "EditionFile1", [&](QWidget* w) { seen = static_cast<TFormED*>(w)->Memo1->toPlainText(); });
    QCOMPARE(seen, QStringLiteral("kept"));
    // Its own closings asked already; the program's closing asks once more.
    const qsizetype asked = dialogs->questions.size();
    dialogs->questionAnswers = {DialogService::Answer::Cancel};
    QVERIFY(!form->close());
    QCOMPARE(dialogs->questions.size(), asked + 1);
  }
};

QTEST_MAIN(AuxiliaryWindowsTest)
#include "AuxiliaryWindowsTest.moc"
