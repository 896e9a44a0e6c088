// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's traps: the letters beside the coefficient grids stand level with the rows in view, a
// refused formula is typed again from where it failed, the Add commands say when the diagram of an
// opened file starts again, the save commands ask before they replace a file, and a window larger
// than the screen keeps its title bar and menu on it.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "app/CoefficientLetters.h"
#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "controls/StringGridR.h"
#include "functions/ListFunctions.h"
#include "tests/support/MainWindowCase.h"
#include "windows/Dialogs.h"
#include "windows/FileDialog.h"
#include "windows/FormulaDialog.h"

using namespace veltrana;

namespace {

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The scripted dialogs, but with the real save dialog and the real formula dialog, whose questions
// and errors still go through the script.
class RealDialogs : public ScriptedDialogs {
 public:
  std::optional<QString> SaveFileName(QWidget* parent, const QString& pipeFilter, const QString& proposed) override {
    return DialogService::SaveFileName(parent, pipeFilter, proposed);
  }
  std::optional<SaveChoice> SaveFileNameAndFilter(QWidget* parent, const QString& pipeFilter,
                                                  const QString& proposed) override {
    return DialogService::SaveFileNameAndFilter(parent, pipeFilter, proposed);
  }
  std::optional<QString> FormulaText(QWidget* parent, const QString& prefix, const QString& current,
                                     int caretColumn) override {
    return DialogService::FormulaText(parent, prefix, current, caretColumn);
  }
};

}  // namespace

class WindowTrapsTest : public test::MainWindowCase {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(StartCaseWithWindow()); }
  void cleanup() { EndCase(); }

  // Each row the grid shows, the one its lower edge cuts included, has its letter beside it: the
  // ink of the letter, as the label draws it, lies level with the part of the row in view, and
  // after the grid scrolls the letters follow; a value typed beside a letter goes into that
  // coefficient.
  void coefficientLettersStandLevelWithTheirRows_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("letters");
    QTest::newRow("XY at the top") << 0 << 0 << "A B";
    QTest::newRow("XY, row C") << 0 << 2 << "C D";
    QTest::newRow("XY, last rows") << 0 << 8 << "I J";
    QTest::newRow("XYZ at the top") << 1 << 0 << "A B C D";
    QTest::newRow("XYZ, row D") << 1 << 3 << "D E F G";
    QTest::newRow("XYZ, at the end") << 1 << 9 << "G H I J";
  }
  void coefficientLettersStandLevelWithTheirRows() {
    QFETCH(int, page);
    QFETCH(int, row);
    QFETCH(QString, letters);
    TForm1& f = *form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.SetActivePage(page == 0 ? Page::XY : Page::XYZ);
    TStringGridR* grid = page == 0 ? f.StringGridR1 : f.StringGridR2;
    QLabel* label = page == 0 ? f.Label8 : f.Label10;
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    grid->verticalScrollBar()->setValue(row);
    const int first = grid->rowAt(0);
    QCOMPARE(label->text(), letters);
    // The label stands left of the grid over its whole height.
    QVERIFY(label->geometry().right() < grid->x());
    QCOMPARE(label->y(), grid->y());
    QCOMPARE(label->height(), grid->height());
    // The rows of ink in the label, as runs of lines top to bottom.
    const QImage ink = label->grab().toImage();
    const qreal ratio = ink.devicePixelRatio();
    const QRgb paper = ink.pixel(ink.width() - 1, 0);
    QList<QPair<int, int>> runs;
    for (int y = 0; y < ink.height(); ++y) {
      bool inked = false;
      for (int x = 0; x < ink.width() && !inked; ++x) inked = ink.pixel(x, y) != paper;
      if (inked && (runs.isEmpty() || runs.last().second != y - 1)) runs.append({y, y});
      else if (inked) runs.last().second = y;
    }
    const QStringList shown = letters.split(QLatin1Char(' '));
    QCOMPARE(runs.size(), shown.size());
    for (int i = 0; i < shown.size(); ++i) {
      const int r = shown[i].at(0).unicode() - u'A';
      // The part of row r in view, in the label's pixels, from the grid's own geometry.
      const QRect cell = grid->visualRect(grid->model()->index(r, 0)) & grid->viewport()->rect();
      QVERIFY2(!cell.isEmpty(), qPrintable(shown[i]));
      const int top = label->mapFromGlobal(grid->viewport()->mapToGlobal(cell.topLeft())).y();
      const int bottom = top + cell.height();
      const qreal inkTop = runs[i].first / ratio, inkBottom = (runs[i].second + 1) / ratio;
      QVERIFY2(inkTop >= top && inkBottom <= bottom,
               qPrintable(QStringLiteral("%1: ink %2..%3, row %4..%5").arg(shown[i]).arg(inkTop).arg(inkBottom).arg(top).arg(bottom)));
      // Level with the row: the ink's middle within two pixels of the middle of the row in view.
      QVERIFY2(std::abs((inkTop + inkBottom) / 2 - (top + bottom) / 2.0) <= 2,
               qPrintable(QStringLiteral("%1: ink %2..%3, row %4..%5").arg(shown[i]).arg(inkTop).arg(inkBottom).arg(top).arg(bottom)));
    }
    // The cell at the first letter takes the value of that coefficient.
    grid->editItem(grid->itemAt(QPoint(10, 10)));
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "7");
    QTest::keyClick(editor, Qt::Key_Return);
    f.Button1->click();
    QVERIFY(errors->messages.isEmpty());
    const Coefficients& c = page == 0 ? Params().CurveCoefficients : Params().SurfaceCoefficients;
    QCOMPARE(static_cast<float>(Extended(c[static_cast<std::size_t>(first)])), 7.0f);
    // Moving the current cell with the keys scrolls the grid, and the letters with it; the
    // current row has its letter.
    grid->setFocus();
    grid->setCurrentCell(9, 0);
    QVERIFY(grid->rowAt(0) > 0);
    QVERIFY(label->text().endsWith(QLatin1Char('J')));
    QCOMPARE(label->text().at(0), QChar(u'A' + grid->rowAt(0)));
  }

  // The real formula dialog: a refused formula comes back with its text and the caret at the
  // column of the fault; a formula too long says how many characters were typed.
  void refusedFormulaIsTypedAgainFromWhereItFailed_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("column");
    QTest::newRow("bracket not closed")
        << "A*sin(B*X" << "Column 10 of the formula: expected \")\" or an operator, found the end of the formula" << 10;
    QTest::newRow("blanks in front") << "  X+*2" << "" << 5;
    QTest::newRow("letters beyond ASCII") << "X+\u00e9\u00e9*X" << "" << 3;
    QTest::newRow("too long") << QString(1234, QLatin1Char('1'))
                              << "The formula has 1234 characters; at most 1000 are accepted" << 1001;
  }
  void refusedFormulaIsTypedAgainFromWhereItFailed() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, column);
    RealDialogs real;
    QString shownAgain;
    int caretAgain = -1;
    bool second = false;
    QTimer::singleShot(0, form.get(), [&] {
      auto* dialog = qobject_cast<TFormulaDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->Edit()->setText(typed);
      QTimer::singleShot(0, form.get(), [&] {
        auto* again = qobject_cast<TFormulaDialog*>(QApplication::activeModalWidget());
        QVERIFY(again);
        second = true;
        shownAgain = again->Text();
        caretAgain = again->Edit()->cursorPosition();
        again->reject();
      });
      dialog->accept();
    });
    form->Formula1->trigger();
    QVERIFY(second);
    QCOMPARE(errors->messages.size(), 1);
    if (!message.isEmpty()) QCOMPARE(errors->messages.front(), message);
    QVERIFY(errors->messages.front().startsWith(column == 1001 ? "The formula has" : "Column "));
    QCOMPARE(shownAgain, typed);
    QCOMPARE(caretAgain, CaretPosition(typed, column));
    // Cancelled the second time: the entry keeps the formula it had.
    QCOMPARE(form->ListBox1->item(kCurveFormulaIndex)->text(), QStringLiteral("Y=A*sin(B*X+C)"));
  }

  // After Open File of a file of several curves, each Add says first that the diagram starts
  // again; No changes nothing, Yes starts it with the selected curve and adds the new one.
  void addAfterAnOpenedFileAsksFirst_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("yes");
    for (const char* command : {"AddCurve1", "AddDerivative1", "AddSecondDerivative1"}) {
      QTest::addRow("%s, No", command) << command << false;
      QTest::addRow("%s, Yes", command) << command << true;
    }
  }
  void addAfterAnOpenedFileAsksFirst() {
    QFETCH(QString, command);
    QFETCH(bool, yes);
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(6);
    f.Button1->click();
    f.AddDerivative1->trigger();
    f.AddSecondDerivative1->trigger();
    QVERIFY(QFile::copy("FN1001.rlt", "three.rlt"));
    const QByteArray three = ReadBytes("three.rlt");
    f.Button1->click();
    QVERIFY(QFile::copy("FN1001.rlt", "one.rlt"));
    dialogs->openAnswers << QStringLiteral("three.rlt");
    f.OpenFile1->trigger();
    QVERIFY(errors->messages.isEmpty());
    const QImage opened = f.Image1->Picture().copy();
    QAction* add = f.findChild<QAction*>(command);
    QVERIFY(add);
    dialogs->yesNoAnswers << yes;
    add->trigger();
    QCOMPARE(dialogs->yesNoQuestions.size(), 1);
    QVERIFY(dialogs->yesNoQuestions.front().contains("starts again"));
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(ReadBytes("three.rlt"), three);
    if (!yes) {
      QCOMPARE(f.Image1->Picture(), opened);
      QCOMPARE(Params().CurrentFile, std::string("three.rlt"));
      return;
    }
    QCOMPARE(Params().CurrentFile, std::string("FN1001.rlt"));
    QCOMPARE(f.TheDiagram().Curves.size(), std::size_t{2});
    QCOMPARE(int(f.TheDiagram().Curves[1].Order), command == "AddCurve1" ? 0 : command == "AddDerivative1" ? 1 : 2);
    // The new diagram is the program's own: adding to it asks nothing.
    f.AddCurve1->trigger();
    QCOMPARE(dialogs->yesNoQuestions.size(), 1);
    QCOMPARE(f.TheDiagram().Curves.size(), std::size_t{3});
    // Nor does a file of one curve, opened.
    dialogs->openAnswers << QStringLiteral("one.rlt");
    f.OpenFile1->trigger();
    f.AddCurve1->trigger();
    QCOMPARE(dialogs->yesNoQuestions.size(), 1);
    QVERIFY(errors->messages.isEmpty());
  }

  // Save File, Save Diagram, Export CSV and Export Diagram: the save dialog asks before it takes
  // the name of a file that exists; No keeps the dialog open and the file as it was.
  void saveCommandsAskBeforeReplacing_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("yes");
    for (const char* command : {"SaveFile1", "SaveDiagram1", "ExportSamples1", "ExportDiagram1"}) {
      QTest::addRow("%s, No", command) << command << false;
      QTest::addRow("%s, Yes", command) << command << true;
    }
  }
  void saveCommandsAskBeforeReplacing() {
    QFETCH(QString, command);
    QFETCH(bool, yes);
    RealDialogs real;
    // The picture commands write what the name says, so their names say a kind they write.
    const QString ext = command == "SaveDiagram1" ? "bmp" : command == "ExportDiagram1" ? "png" : "out";
    real.yesNoAnswers << yes;
    const QString target = QDir::current().absoluteFilePath(QStringLiteral("target.") + ext);
    const QByteArray old("what was there");
    QVERIFY(WriteBytes(target, old));
    bool stayedOpen = false, asked = false;
    QTimer::singleShot(0, form.get(), [&] {
      auto* dialog = qobject_cast<TFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->SetFileName(QStringLiteral("target.") + ext);
      dialog->accept();
      asked = !real.yesNoQuestions.isEmpty();
      stayedOpen = dialog->isVisible() && dialog->result() != QDialog::Accepted;
      if (stayedOpen) dialog->reject();
    });
    QAction* action = form->findChild<QAction*>(command);
    QVERIFY(action);
    action->trigger();
    QVERIFY(asked);
    QCOMPARE(real.yesNoQuestions, QStringList{ReplaceQuestion(target)});
    QCOMPARE(stayedOpen, !yes);
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    if (yes)
      QVERIFY(ReadBytes(target) != old && !ReadBytes(target).isEmpty());
    else
      QCOMPARE(ReadBytes(target), old);
    // A name of no file is taken without a question.
    QTimer::singleShot(0, form.get(), [&] {
      auto* dialog = qobject_cast<TFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->SetFileName(QStringLiteral("new.") + ext);
      dialog->accept();
    });
    action->trigger();
    QCOMPARE(real.yesNoQuestions.size(), 1);
    QVERIFY(!ReadBytes(QStringLiteral("new.") + ext).isEmpty());
  }

  // A main window larger than the screen stands at the screen's top-left corner, not centred off
  // it: its title bar and its menu stay on the screen.
  void largerThanTheScreenKeepsTitleAndMenuOnIt() {
    const QRect area = form->screen()->availableGeometry();
    form.reset();
    form = std::make_unique<TForm1>();
    form->resize(area.width() + 300, area.height() + 200);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QRect frame = form->frameGeometry();
    QVERIFY2(frame.top() >= area.top() && frame.left() >= area.left(),
             qPrintable(QStringLiteral("%1,%2").arg(frame.left()).arg(frame.top())));
    QVERIFY(area.contains(form->menuBar()->mapToGlobal(QPoint(0, 0))));
    QVERIFY(area.contains(form->menuBar()->mapToGlobal(QPoint(0, form->menuBar()->height() - 1))));
    QVERIFY(errors->messages.isEmpty());
  }
};

QTEST_MAIN(WindowTrapsTest)
#include "WindowTrapsTest.moc"
