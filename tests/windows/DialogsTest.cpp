// SPDX-License-Identifier: GPL-2.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "windows/CentreOver.h"
#include "windows/Dialogs.h"
#include "windows/FileDialog.h"
#include "windows/FormulaDialog.h"

using namespace veltrana;

// Drives the file dialog, the question box and the formula dialog and checks what they show and
// return. A call that blocks in a modal loop is answered by a zero-delay timer queued just before
// it: the timer fires inside that loop, finds the dialog as the active modal widget, reads or
// changes it and closes it. What it reads is captured by reference and compared once the call has
// returned. Tests that depend on the starting folder switch the process's current directory to a
// temporary one and put it back. Tests that need the real service get it from QtDialogs, which
// first drops any installed replacement.
class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // The pipe form alternates a name and its patterns, with semicolons between patterns. The Qt
  // form puts the patterns in brackets after the name, with blanks between them and ";;" between
  // filters.
  void filterConversion_data() {
    QTest::addColumn<QString>("pipe");
    QTest::addColumn<QString>("qt");
    QTest::newRow("sample files") << "All|*.*|Text files (*.txt)|*.txt|Real number files (*.rlt)|*.rlt"
                                  << "All (*);;Text files (*.txt);;Real number files (*.rlt)";
    // Qt splits the shown patterns on blanks only, and a trailing blank would hide them.
    QTest::newRow("editor, blank after name") << "Text file (*.txt)|*.txt|All file (*.*) |*.*"
                                              << "Text file (*.txt);;All file (*)";
    // A name that already ends in its patterns gets them replaced, not repeated: "All
    // (*.bmp;*.ico)" turns into "All (*.bmp *.ico)".
    QTest::newRow("pictures") << "All (*.bmp;*.ico)|*.bmp;*.ico|Bitmaps (*.bmp)|*.bmp"
                              << "All (*.bmp *.ico);;Bitmaps (*.bmp)";
    // With no brackets in the name, the patterns are appended, since Qt takes them from the
    // brackets.
    QTest::newRow("name without patterns") << "Pictures|*.bmp;*.ico" << "Pictures (*.bmp *.ico)";
    // As a plain wildcard "*.*" demands a dot and would hide a file such as "noext", so it has to
    // become "*" even in the middle of a list.
    QTest::newRow("every file among others") << "Some|*.txt;*.*" << "Some (*.txt *)";
    // An empty filter stays empty and does not turn into an entry with an empty name.
    QTest::newRow("no filter") << "" << "";
  }
  void filterConversion() {
    QFETCH(QString, pipe);
    QFETCH(QString, qt);
    QCOMPARE(ToQtFilter(pipe), qt);
  }

  // The widths are both odd, so their halves cancel out and x is exactly 302. The heights are 537
  // and 196, which leaves y at 221.5: only y tells truncation (221) from rounding (222).
  void centreOverTruncatesTheMiddle() {
    QWidget main;
    main.setGeometry(101, 51, 785, 537);
    QWidget dialog;
    dialog.resize(383, 196);
    CentreOver(&dialog, &main);
    // 51 + 268.5 - 98 = 221.5 and 101 + 392.5 - 191.5 = 302: whole-number parts, not rounded.
    QCOMPARE(dialog.frameGeometry().topLeft(), QPoint(302, 221));
  }

  // The real dialogs, answered from inside their own event loop.
  void saveDialogStartsHereAndAddsNoExtension() {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // No folder is passed to the service, so the current directory is the only place the dialog
    // can take its start from.
    QDir::setCurrent(dir.path());
    QStringList filters;
    QString directory, selectedFilter;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      // Read before a name is typed and accepted, because accepting can move the dialog to another
      // folder.
      directory = dialog->Folder();
      filters = dialog->NameFilters();
      selectedFilter = dialog->NameFilters().at(dialog->SelectedFilter());
      QCOMPARE(dialog->FileName(), QStringLiteral("FN1001.rlt"));
      // Neither the proposed name's ".rlt" nor a filter's extension may be added to this name.
      dialog->SetFileName(QStringLiteral("noext"));
      dialog->accept();
    });
    const std::optional<QString> chosen = QtDialogs().SaveFileName(
        nullptr, QStringLiteral("All|*.*|Text files (*.txt)|*.txt"), QStringLiteral("FN1001.rlt"));
    // The current directory belongs to the whole process. It goes back before the checks, because
    // a failed QCOMPARE returns at once and would leave later tests in a folder that is being
    // removed.
    QDir::setCurrent(previous);
    QCOMPARE(directory, QDir(dir.path()).absolutePath());
    QCOMPARE(filters, QStringList({QStringLiteral("All (*)"), QStringLiteral("Text files (*.txt)")}));
    QCOMPARE(selectedFilter, QStringLiteral("All (*)"));
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, QDir(dir.path()).absoluteFilePath(QStringLiteral("noext")));
  }

  // The save dialog that also tells the filter: the position of the one selected at the end.
  void saveDialogTellsTheChosenFilter_data() {
    // The rows cover both ends and the middle, so a fixed position or one counted from 1 cannot
    // pass.
    QTest::addColumn<int>("filter");
    QTest::newRow("first") << 0;
    QTest::newRow("second") << 1;
    QTest::newRow("third") << 2;
  }
  void saveDialogTellsTheChosenFilter() {
    QFETCH(int, filter);
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->SelectFilter(filter);
      dialog->SetFileName(QStringLiteral("picture"));
      dialog->accept();
    });
    // The proposed name ends in ".png" in every row, so the position told has to come from the
    // selection and not from the name.
    const auto chosen = QtDialogs().SaveFileNameAndFilter(
        nullptr, QStringLiteral("PNG pictures (*.png)|*.png|SVG drawings (*.svg)|*.svg|Bitmaps (*.bmp)|*.bmp"),
        QStringLiteral("FNC001.png"));
    QDir::setCurrent(previous);
    QVERIFY(chosen.has_value());
    QCOMPARE(chosen->Filter, filter);
    // The typed name comes back as it was, even though every filter here names an extension.
    QCOMPARE(QFileInfo(chosen->Path).fileName(), QStringLiteral("picture"));
  }

  // "All" lists every file, those without an extension too, and "Text files" only its own.
  void allListsEveryFile_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("listed");
    // The expected names stand in alphabetical order because the folder is listed below with
    // QDir::Name.
    QTest::newRow("All") << 0 << QStringList{"a.rlt", "b.txt", "noext"};
    QTest::newRow("Text files") << 1 << QStringList{"b.txt"};
  }
  void allListsEveryFile() {
    QFETCH(int, filter);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The files below are created by relative name, so the switch of directory has to come first.
    QDir::setCurrent(dir.path());
    for (const char* name : {"a.rlt", "b.txt", "noext"}) {
      QFile file(QString::fromLatin1(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QStringList patterns;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->SelectFilter(filter);
      // QFileSystemModel gathers its entries in a thread of its own, so its rows may not be there
      // yet. Its patterns are, and they are applied to the folder with QDir below.
      if (auto* model = dialog->findChild<QFileSystemModel*>()) patterns = model->nameFilters();
      dialog->reject();
    });
    QtDialogs().OpenFileName(nullptr, QStringLiteral("All|*.*|Text files (*.txt)|*.txt"), QString());
    // QDir lists every file when given no patterns, so without this check the "All" row would pass
    // even if no pattern had been read.
    QVERIFY(!patterns.isEmpty());
    const QStringList shown = QDir(dir.path()).entryList(patterns, QDir::Files, QDir::Name);
    QDir::setCurrent(previous);
    QCOMPARE(shown, listed);
  }

  // Cancelling gives an empty optional, which a caller can tell apart from any path.
  void openDialogCancelledGivesNothing() {
    QTimer::singleShot(0, [] {
      if (auto* dialog = qobject_cast<TFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    QVERIFY(!QtDialogs().OpenFileName(nullptr, QStringLiteral("All|*.*"), QString()).has_value());
  }

  // A name typed for a file that is not there is the command's to fail on, not the dialog's.
  void openDialogTakesATypedNameOfNoFile() {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QTimer::singleShot(0, [] {
      // The inner timer may run after the dialog has been destroyed. A QPointer is null by then,
      // where a plain pointer would dangle.
      QPointer<TFileDialog> dialog = qobject_cast<TFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      // A dialog that refuses the name says so in a box of its own: close both then.
      QTimer::singleShot(0, [dialog] {
        if (!dialog) return;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->close();
        dialog->reject();
      });
      dialog->SetFileName(QStringLiteral("absent.rlt"));
      // A refusal box would hold accept in an event loop of its own, so the inner timer is queued
      // before this call and can still run inside that loop.
      dialog->accept();
    });
    const std::optional<QString> chosen = QtDialogs().OpenFileName(nullptr, QStringLiteral("All|*.*"), QString());
    QDir::setCurrent(previous);
    QVERIFY(chosen.has_value());
    QCOMPARE(QFileInfo(*chosen).fileName(), QStringLiteral("absent.rlt"));
  }

  // What the name box does with what is typed, in a folder with a file and a sub-folder: the
  // choice, or where the dialog then stands and what its list takes.
  void typedNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");  // relative to the folder; empty: the dialog stays open
    QTest::addColumn<QString>("folder");  // where it then stands
    QTest::addColumn<QStringList>("patterns");
    // "*" is what the filter "All (*)" carries, so rows that use it expect the list to keep its
    // filter.
    const QStringList all{"*"};
    QTest::newRow("a file there") << "a.rlt" << "a.rlt" << "" << all;
    QTest::newRow("a file not there") << "new" << "new" << "" << all;
    QTest::newRow("a file in the sub-folder") << "sub/b.rlt" << "sub/b.rlt" << "" << all;
    // The name of a folder is entered, not chosen: the dialog stays open and stands in "sub".
    QTest::newRow("the sub-folder") << "sub" << "" << "sub" << all;
    // Typed patterns are split at the blank and replace those of the filter, while the folder
    // stays the same.
    QTest::newRow("a pattern") << "*.txt *.rlt" << "" << "" << QStringList{"*.txt", "*.rlt"};
    QTest::newRow("nothing") << "" << "" << "" << all;
  }
  void typedNames() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(QString, folder);
    QFETCH(QStringList, patterns);
    QTemporaryDir dir;
    // Only "sub" and "a.rlt" are created. "new" and "sub/b.rlt" do not exist, and the open mode is
    // expected to take them all the same.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QFile file(QDir(dir.path()).filePath(QStringLiteral("a.rlt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The dialog is built directly and never run modally, so accept can be called in line and no
    // timer is needed.
    TFileDialog dialog(nullptr, TFileDialog::Mode::Open, {QStringLiteral("All (*)")}, dir.path(), QString());
    QCOMPARE(dialog.Folder(), QDir(dir.path()).absolutePath());
    dialog.SetFileName(typed);
    dialog.accept();
    // The result of a QDialog starts out as Rejected, so a dialog that has stayed open counts as
    // not accepted here.
    QCOMPARE(dialog.result() == QDialog::Accepted, !chosen.isEmpty());
    if (!chosen.isEmpty()) QCOMPARE(dialog.ChosenPath(), QDir(dir.path()).absoluteFilePath(chosen));
    // An empty folder column resolves to the temporary folder itself, "sub" to the folder below
    // it.
    QCOMPARE(dialog.Folder(), QDir(QDir(dir.path()).absoluteFilePath(folder)).absolutePath());
    QCOMPARE(dialog.findChild<QFileSystemModel*>()->nameFilters(), patterns);
  }

  // Each dialog starts in the current directory, wherever the last one ended.
  void everyDialogStartsInTheCurrentDirectory() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QStringList folders;
    // The second run is the one that matters: the first ends in "sub", and a remembered folder
    // would show as the third entry of the list.
    for (int run = 0; run < 2; ++run) {
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        folders << dialog->Folder();
        dialog->SetFileName(QStringLiteral("sub"));
        dialog->accept();  // goes into the sub-folder
        // Accepting a folder's name leaves the dialog open, so it can still be asked where it
        // stands; reject then ends the modal loop.
        folders << dialog->Folder();
        dialog->reject();
      });
      QVERIFY(!QtDialogs().OpenFileName(nullptr, QStringLiteral("All|*.*"), QString()).has_value());
    }
    QDir::setCurrent(previous);
    const QString here = QDir(dir.path()).absolutePath();
    QCOMPARE(folders, QStringList({here, here + "/sub", here, here + "/sub"}));
  }

  void questionIsAWarningWithThreeAnswers_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << int(DialogService::Answer::Yes);
    QTest::newRow("No") << int(QMessageBox::No) << int(DialogService::Answer::No);
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << int(DialogService::Answer::Cancel);
  }
  void questionIsAWarningWithThreeAnswers() {
    QFETCH(int, button);
    QFETCH(int, answer);
    QString text;
    // Starts at a value the check does not accept, so the test fails if the timer never reached a
    // box.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      // The text and icon are copied while the box is open, because it is out of reach once the
      // call has returned.
      text = box->text();
      icon = box->icon();
      QVERIFY(box->button(QMessageBox::Yes) && box->button(QMessageBox::No) && box->button(QMessageBox::Cancel));
      // The click closes the box and so lets the blocked call return the answer that belongs to
      // this button.
      box->button(QMessageBox::StandardButton(button))->click();
    });
    QCOMPARE(int(QtDialogs().AskYesNoCancel(nullptr, QStringLiteral("Save?"))), answer);
    QCOMPARE(text, QStringLiteral("Save?"));
    QCOMPARE(icon, QMessageBox::Warning);
  }

  // The save dialog asks before it takes an existing file, through the installed service; No keeps
  // it open. The open dialog and a new name ask nothing.
  void saveDialogAsksBeforeReplacing_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("save over a file, Yes") << true << "there.txt" << true << true << true;
    QTest::newRow("save over a file, No") << true << "there.txt" << false << true << false;
    // Where no question is expected the answer is No, so a question asked by mistake would show in
    // the recorded list and in the result too.
    QTest::newRow("save a new name") << true << "new.txt" << false << false << true;
    QTest::newRow("open a file") << false << "there.txt" << false << false << true;
  }
  void saveDialogAsksBeforeReplacing() {
    QFETCH(bool, save);
    QFETCH(QString, name);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    QFile there(QDir(dir.path()).absoluteFilePath(QStringLiteral("there.txt")));
    QVERIFY(there.open(QIODevice::WriteOnly));
    there.close();
    // Records each text passed to AskYesNo and gives the row's answer. AskYesNoCancel records
    // nothing, so a replace question sent that way would be missing from the list.
    struct Answering : DialogService {
      bool answer = false;
      QStringList questions;
      Answer AskYesNoCancel(QWidget*, const QString&) override { return Answer::Cancel; }
      bool AskYesNo(QWidget*, const QString& text) override {
        questions << text;
        return answer;
      }
    } service;
    service.answer = answer;
    SetDialogs(&service);
    TFileDialog dialog(nullptr, save ? TFileDialog::Mode::Save : TFileDialog::Mode::Open, {QStringLiteral("All (*)")},
                       dir.path(), QString());
    dialog.SetFileName(name);
    dialog.accept();
    // The service is a local object, so it is taken out before the checks: a failed one returns
    // early and would leave a pointer to a dead object installed.
    SetDialogs(nullptr);
    const QString path = QDir(dir.path()).absoluteFilePath(name);
    QCOMPARE(service.questions, asked ? QStringList{ReplaceQuestion(path)} : QStringList());
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    // After No the path stays empty, so a refused name cannot be picked up as a choice.
    QCOMPARE(dialog.ChosenPath(), accepted ? path : QString());
    QVERIFY(ReplaceQuestion(path).startsWith(name + QStringLiteral(" already exists.")));
  }

  // The caret of the formula dialog stands before the character of the column, counted in
  // characters, not in UTF-16 units.
  void formulaDialogCaret_data() {
    // Columns count from 1 and 0 stands for the end of the text; caret positions count from 0. So
    // column 3 of "X+1" is position 2, and column 9 is held at the end, 3.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("position");
    QTest::newRow("first") << "X+1" << 1 << 0;
    QTest::newRow("middle") << "X+1" << 3 << 2;
    QTest::newRow("end") << "X+1" << 0 << 3;
    QTest::newRow("past the end") << "X+1" << 9 << 3;
    // This letter takes two UTF-16 units, so column 2, the "+", lies at position 2 and not at 1.
    QTest::newRow("after a letter beyond the BMP") << QString::fromUcs4(U"\U0001D465+1") << 2 << 2;
    // The accented letter is two bytes in UTF-8 but one unit in a QString, so column 3 gives
    // position 2 as in plain text.
    QTest::newRow("after an accented letter") << QString::fromUtf8("\xC3\xA9+1") << 3 << 2;
  }
  void formulaDialogCaret() {
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(int, position);
    QCOMPARE(CaretPosition(text, column), position);
    // Both start values fail the checks below, so a timer that never found the dialog cannot pass.
    int shownAt = -1;
    bool selected = true;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TFormulaDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      shownAt = dialog->Edit()->cursorPosition();
      // A line edit can select all its text as it gains focus, and the next key typed would then
      // replace the whole formula.
      selected = dialog->Edit()->hasSelectedText();
      dialog->reject();
    });
    QVERIFY(!QtDialogs().FormulaText(nullptr, QStringLiteral("Y="), text, column).has_value());
    QCOMPARE(shownAt, position);
    QVERIFY(!selected);
  }

 private:
  // The real service, whatever another test may have installed.
  static DialogService& QtDialogs() {
    SetDialogs(nullptr);
    return Dialogs();
  }
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
