// SPDX-License-Identifier: GPL-2.0-or-later
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include "tests/support/ScriptedDialogs.h"
#include "windows/FormED.h"
#include "windows/WindowFont.h"

using namespace veltrana;
using Answer = DialogService::Answer;

namespace {
// Works the text editor window TFormED by typing into its memo and calling its menu commands, then
// checks the memo, the file on disk, and the questions and errors raised. The scripted dialogs and
// the error recorder are created before each test and deleted after it: a test queues the answers
// first, runs a command, then reads what was asked. Files are written and read as raw bytes, so
// line ends and encodings are compared exactly. The temporary folder is shared by the whole run,
// so a file left by one test is still there in the next.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}
// A file that cannot be opened gives a marker and not an empty array, so a missing file cannot
// pass for an empty one.
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
// Builds the whole expected question, with a lone carriage return between its two lines, so a
// changed blank or line break fails the comparison too.
QString Question(const QString& file) {
  return QStringLiteral("The file ") + file + QStringLiteral(" was changed\rSave changes?");
}
}  // namespace

class FormEDTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every data row as well, so no queued answer or recorded message carries over from
  // one row to the next.
  void init() {
    QVERIFY(dir.isValid());
    dialogs = new ScriptedDialogs;
    errors = new RecordedErrors;
  }
  void cleanup() {
    delete errors;
    delete dialogs;
  }

  // The index is the place among the actions of the File menu, where a separator would count too,
  // so the rows also fix the order of the commands.
  void menuCaptionsAndKeys_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("key");
    QTest::newRow("New") << 0 << "&New" << int(Qt::Key_F1);
    QTest::newRow("Open") << 1 << "&Open..." << int(Qt::Key_F2);
    QTest::newRow("Save As") << 2 << "Save &As..." << int(Qt::Key_F3);
    QTest::newRow("Save") << 3 << "&Save" << int(Qt::Key_F4);
    QTest::newRow("Exit") << 4 << "&Exit" << int(Qt::Key_F10);
  }
  void menuCaptionsAndKeys() {
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(int, key);
    TFormED ed;
    QCOMPARE(ed.File1->title(), QStringLiteral("&File"));
    QAction* action = ed.File1->actions().at(index);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), QKeySequence(key));
  }

  void windowLooks() {
    TFormED ed;
    QCOMPARE(ed.windowTitle(), QStringLiteral("Text File Editor"));
    ed.show();  // lays the menu and the memo out
    // The classic frame of 565 x 388 leaves the memo 557 x 342 under the menu.
    QCOMPARE(ed.Memo1->size(), QSize(557, 342));
    // QRect::bottom() is the last row inside the rectangle, so the memo starts one below it, with
    // neither gap nor overlap.
    QCOMPARE(ed.Memo1->geometry().top(), ed.MainMenu1->geometry().bottom() + 1);
    QCOMPARE(ed.Memo1->font(), WindowFont(13, true));
    // Size and weight are checked apart from WindowFont, so a change inside that function is
    // noticed here as well.
    QCOMPARE(ed.Memo1->font().pixelSize(), 13);
    QVERIFY(ed.Memo1->font().bold());
    QCOMPARE(ed.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(ed.EditorFile.isEmpty());
    QVERIFY(!ed.EditorModified);
  }

  void functionKeyRunsItsCommand() {
    TFormED ed;
    ed.show();
    // Menu shortcuts work only in the active window, so the key must not be sent before the window
    // has become active.
    QVERIFY(QTest::qWaitForWindowActive(&ed));
    QTest::keyClicks(ed.Memo1, QStringLiteral("abc"));
    dialogs->questionAnswers = {Answer::No};
    // The key goes to the memo, which has the focus while a user types, and must still reach the
    // menu's shortcut.
    QTest::keyClick(ed.Memo1, Qt::Key_F1);
    QCOMPARE(dialogs->questions.size(), 1);
    QCOMPARE(ed.EditorFile, QStringLiteral("MTR001.txt"));
  }

  void newAfterTypingAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("modified");
    QTest::newRow("No: a new text") << int(Answer::No) << "" << "MTR001.txt" << false;
    // Cancel leaves the text, the empty file name and the changed flag alone, so the same question
    // can come up again.
    QTest::newRow("Cancel: nothing changes") << int(Answer::Cancel) << "abc" << "" << true;
  }
  void newAfterTypingAsksFirst() {
    QFETCH(int, answer);
    QFETCH(QString, memo);
    QFETCH(QString, file);
    QFETCH(bool, modified);
    TFormED ed;
    QTest::keyClicks(ed.Memo1, QStringLiteral("abc"));
    // This flag is what makes New ask, so it is checked before the command runs.
    QVERIFY(ed.EditorModified);
    dialogs->questionAnswers = {Answer(answer)};
    ed.New1Click();
    // A text that has no file yet is called so, not named by an empty name.
    QCOMPARE(dialogs->questions, QStringList{Question(QStringLiteral("Untitled"))});
    QCOMPARE(ed.Memo1->toPlainText(), memo);
    QCOMPARE(ed.EditorFile, file);
    QCOMPARE(ed.EditorModified, modified);
  }

  void newWithYesSavesToTheOldFile() {
    TFormED ed;
    const QString path = dir.filePath(QStringLiteral("old.txt"));
    WriteBytes(path, "one\r\n");
    dialogs->openAnswers = {path};
    ed.Open1Click();
    QTest::keyClicks(ed.Memo1, QStringLiteral("X"));
    dialogs->questionAnswers = {Answer::Yes};
    ed.New1Click();
    QCOMPARE(dialogs->questions, QStringList{Question(path)});
    // After opening, the caret stands at the start of the text, so the typed X lands before "one".
    QCOMPARE(ReadBytes(path), QByteArray("Xone\r\n"));
    // Yes saves the old text first, and only then does the editor go over to an empty text under
    // the default name.
    QCOMPARE(ed.EditorFile, QStringLiteral("MTR001.txt"));
    QVERIFY(ed.Memo1->toPlainText().isEmpty());
  }

  void saveRightAfterOpenWritesNothing() {
    TFormED ed;
    const QString path = dir.filePath(QStringLiteral("keep.txt"));
    WriteBytes(path, "first\nsecond");  // written back it would gain CR LF ends
    // Set three days back, so that any write during the test shows in the file's time.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadWrite));
      QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    dialogs->openAnswers = {path};
    ed.Open1Click();
    QVERIFY(!ed.EditorModified);
    // The file has no end after "second", yet the memo shows one: each line read is followed by a
    // line end.
    QCOMPARE(ed.Memo1->toPlainText(), QStringLiteral("first\nsecond\n"));
    ed.Save1Click();
    QCOMPARE(ReadBytes(path), QByteArray("first\nsecond"));
    // The time would give away a rewrite even if the bytes came out the same.
    QCOMPARE(QFileInfo(path).lastModified(), old);

    QTest::keyClicks(ed.Memo1, QStringLiteral("!"));
    ed.Save1Click();
    // Once edited, the text is written line by line with CR LF, so the old line feeds are replaced
    // and the last line gains an end.
    QCOMPARE(ReadBytes(path), QByteArray("!first\r\nsecond\r\n"));
    QVERIFY(!ed.EditorModified);
    QVERIFY(errors->messages.isEmpty());
  }

  void openedFileSavedBackByteForByte_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("three lines") << QByteArray("alpha\r\nbeta\r\ngamma\r\n") << QByteArray();
    QTest::newRow("not UTF-8") << QByteArray("caf\xE9\r\n\xFF\xFE\x80\r\nz\r\n") << QByteArray();
    QTest::newRow("UTF-8") << QByteArray("Gr\xC3\xBC\xC3\x9F\r\n\xD0\x93\r\n") << QByteArray();
    // Qt's UTF-8 decoding can drop a leading byte-order mark, so this row makes sure that it comes
    // back.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFx\r\n") << QByteArray();
    QTest::newRow("empty last line") << QByteArray("a\r\n\r\n") << QByteArray();
    QTest::newRow("one empty line") << QByteArray("\r\n") << QByteArray();
    // An empty file has no lines at all and must not come back as one empty line.
    QTest::newRow("empty file") << QByteArray() << QByteArray();
    // A carriage return alone does not end a line: the first line is "a\rb" and the second is a
    // single "\r".
    QTest::newRow("lone carriage return") << QByteArray("a\rb\r\n\r\r\n") << QByteArray();
    // The one row whose output differs from its input: "a\nb" gets CR LF after both lines.
    QTest::newRow("line feeds and no last end") << QByteArray("a\nb") << QByteArray("a\r\nb\r\n");
  }
  void openedFileSavedBackByteForByte() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, written);
    // An empty second column means that the bytes come back unchanged. This holds for the empty
    // file too, where both are empty.
    if (written.isEmpty()) written = bytes;
    TFormED ed;
    const QString in = dir.filePath(QStringLiteral("in.txt"));
    const QString out = dir.filePath(QStringLiteral("out"));
    WriteBytes(in, bytes);
    dialogs->openAnswers = {in};
    dialogs->saveAnswers = {out};
    ed.Open1Click();
    ed.SaveAs1Click();
    // The default name is proposed even though the text came from "in.txt".
    QCOMPARE(dialogs->saveProposals, QStringList{QStringLiteral("MTR001.txt")});
    QCOMPARE(ed.EditorFile, out);
    QCOMPARE(ReadBytes(out), written);
    QVERIFY(errors->messages.isEmpty());
  }

  void typedTextIsWrittenInLines() {
    TFormED ed;
    const QString path = dir.filePath(QStringLiteral("typed.txt"));
    QTest::keyClicks(ed.Memo1, QStringLiteral("ab"));
    QTest::keyClick(ed.Memo1, Qt::Key_Return);
    QTest::keyClicks(ed.Memo1, QStringLiteral("c"));
    dialogs->saveAnswers = {path};
    ed.SaveAs1Click();
    // The memo holds "ab\nc" with no end after "c", but the last line is written with one all the
    // same.
    QCOMPARE(ReadBytes(path), QByteArray("ab\r\nc\r\n"));
  }

  void openCancelledChangesNothing() {
    TFormED ed;
    QTest::keyClicks(ed.Memo1, QStringLiteral("abc"));
    ed.Open1Click();
    // The file is chosen before the question about unsaved text is put. No answer is queued for
    // the open dialog, which counts as cancelled, so nothing is asked.
    QVERIFY(dialogs->questions.isEmpty());
    QCOMPARE(dialogs->openFilters, QStringList{QStringLiteral("Text file (*.txt)|*.txt|All file (*.*) |*.*")});
    QCOMPARE(ed.Memo1->toPlainText(), QStringLiteral("abc"));
    QVERIFY(ed.EditorFile.isEmpty());
    QVERIFY(ed.EditorModified);
  }

  void openWithCancelInTheQuestionOpensNothing() {
    TFormED ed;
    const QString path = dir.filePath(QStringLiteral("other.txt"));
    WriteBytes(path, "other\r\n");
    QTest::keyClicks(ed.Memo1, QStringLiteral("abc"));
    dialogs->openAnswers = {path};
    // Here a file has been chosen, so the question does come; Cancel then drops the choice and
    // keeps the typed text.
    dialogs->questionAnswers = {Answer::Cancel};
    ed.Open1Click();
    QCOMPARE(dialogs->questions.size(), 1);
    QCOMPARE(ed.Memo1->toPlainText(), QStringLiteral("abc"));
    QVERIFY(ed.EditorFile.isEmpty());
  }

  void closeWithCancelClosesAndAsksAgain() {
    TFormED ed;
    ed.show();
    QTest::keyClicks(ed.Memo1, QStringLiteral("abc"));
    // One answer for each close: Cancel hides the window but keeps the changed flag, so the second
    // close has to ask again.
    dialogs->questionAnswers = {Answer::Cancel, Answer::Cancel};
    ed.Exit1Click();
    QVERIFY(!ed.isVisible());
    QCOMPARE(ed.Memo1->toPlainText(), QStringLiteral("abc"));
    QVERIFY(ed.EditorModified);
    ed.show();
    // Escape must lead to the same question as the Exit command, which the count of two below
    // confirms.
    QTest::keyClick(&ed, Qt::Key_Escape);
    QVERIFY(!ed.isVisible());
    QCOMPARE(dialogs->questions.size(), 2);
  }

  // Every way to the question names the text's file; a text that has none yet is "Untitled".
  void saveQuestionNamesTheFile_data() {
    QTest::addColumn<QString>("before");  // what gave the text its name
    QTest::addColumn<QString>("asking");  // the command that asks
    QTest::addColumn<QString>("named");   // the name in the question; "<path>" for the file saved
    // Four ways to the question for each of three origins of the name give twelve rows.
    for (const char* asking : {"close", "New", "Open", "quit"}) {
      QTest::addRow("fresh, %s", asking) << "fresh" << asking << "Untitled";
      QTest::addRow("after New, %s", asking) << "New" << asking << "MTR001.txt";
      QTest::addRow("after Save As, %s", asking) << "Save As" << asking << "<path>";
    }
  }
  void saveQuestionNamesTheFile() {
    QFETCH(QString, before);
    QFETCH(QString, asking);
    QFETCH(QString, named);
    TFormED ed;
    ed.show();
    const QString path = dir.filePath(QStringLiteral("saved.txt"));
    if (before == "New") ed.New1Click();
    if (before == "Save As") {
      dialogs->saveAnswers = {path};
      // Saving the still empty text is enough to give it a name; the typing that follows makes it
      // count as changed.
      ed.SaveAs1Click();
    }
    QTest::keyClicks(ed.Memo1, QStringLiteral("abc"));
    dialogs->questionAnswers = {Answer::Cancel};
    if (asking == "close") ed.close();
    if (asking == "New") ed.New1Click();
    if (asking == "Open") {
      // Cancel stops the command before the file is read, so the path need not exist.
      dialogs->openAnswers = {path};
      ed.Open1Click();
    }
    // Cancel refuses to quit, whereas closing the window with Cancel still hides it.
    if (asking == "quit") QVERIFY(!ed.MayQuit());
    QCOMPARE(dialogs->questions, QStringList{Question(named == "<path>" ? path : named)});
    // Two blanks in a row are what an empty file name would leave in the sentence.
    QVERIFY(!dialogs->questions.first().contains(QStringLiteral("file  was")));
    QVERIFY(errors->messages.isEmpty());
  }

  void closeWithNoKeepsTextAsUnchanged() {
    TFormED ed;
    ed.show();
    QTest::keyClicks(ed.Memo1, QStringLiteral("abc"));
    dialogs->questionAnswers = {Answer::No};
    ed.close();
    QVERIFY(!ed.isVisible());
    QVERIFY(!ed.EditorModified);
    ed.show();
    ed.close();
    // No clears the changed flag but leaves the text in the memo, so the second close finds
    // nothing to ask about.
    QCOMPARE(dialogs->questions.size(), 1);
    QCOMPARE(ed.Memo1->toPlainText(), QStringLiteral("abc"));
  }

  // A save that did not happen keeps the window open and the text counted as changed.
  void closeWithYesAndNoSaveStaysOpen_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    // The folders in this path do not exist, so the write fails and reports an error. In the next
    // row Yes leads to the save dialog instead, and giving no name there is not an error.
    QTest::newRow("unwritable") << "missing/dir/x.txt" << "File not found";
    QTest::newRow("no name given") << "" << "";
  }
  void closeWithYesAndNoSaveStaysOpen() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    TFormED ed;
    ed.show();
    // Set directly, so that Yes saves straight to this path; left empty, it makes the editor ask
    // for a name, which the count of proposals below checks.
    if (!file.isEmpty()) ed.EditorFile = dir.filePath(file);
    QTest::keyClicks(ed.Memo1, QStringLiteral("abc"));
    dialogs->questionAnswers = {Answer::Yes};
    ed.close();
    QVERIFY(ed.isVisible());
    QVERIFY(ed.EditorModified);
    QCOMPARE(errors->messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dialogs->saveProposals.size(), file.isEmpty() ? 1 : 0);
  }

  // Save on a text without a name goes through the save dialog and then keeps the chosen name for
  // later saves.
  void saveWithoutNameAsksForOne() {
    TFormED ed;
    const QString path = dir.filePath(QStringLiteral("named.txt"));
    QTest::keyClicks(ed.Memo1, QStringLiteral("abc"));
    dialogs->saveAnswers = {path};
    ed.Save1Click();
    QCOMPARE(ed.EditorFile, path);
    QCOMPARE(ReadBytes(path), QByteArray("abc\r\n"));
    QVERIFY(!ed.EditorModified);
  }

  // A file that cannot be read changes nothing: the memo, the file name, the changed flag and the
  // file being edited stay as they were, so a later "Yes" cannot empty a file.
  void failedOpenLeavesEverythingAsItWas_data() {
    QTest::addColumn<QString>("before");  // typed: a fresh editor with text; opened; edited
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    QTest::newRow("typed, missing file") << "typed" << "absent.txt" << "File not found";
    QTest::newRow("opened, missing file") << "opened" << "absent.txt" << "File not found";
    // An empty message means that the wording is not compared, only that exactly one error was
    // reported.
    QTest::newRow("edited, a directory") << "edited" << "folder" << "";
    QTest::newRow("typed, a directory") << "typed" << "folder" << "";
  }
  void failedOpenLeavesEverythingAsItWas() {
    QFETCH(QString, before);
    QFETCH(QString, target);
    QFETCH(QString, message);
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder")));
    const QString good = dir.filePath(QStringLiteral("good.txt"));
    WriteBytes(good, "one\r\ntwo\r\n");
    TFormED ed;
    if (before == "typed") QTest::keyClicks(ed.Memo1, QStringLiteral("abc"));
    if (before != "typed") {
      dialogs->openAnswers = {good};
      ed.Open1Click();
    }
    if (before == "edited") QTest::keyClicks(ed.Memo1, QStringLiteral("X"));
    const QString memo = ed.Memo1->toPlainText();
    const QString file = ed.EditorFile;
    const bool modified = ed.EditorModified;

    dialogs->openAnswers = {dir.filePath(target)};
    // No lets the command go on to the read that fails. An editor without changes asks nothing and
    // leaves this answer unused.
    dialogs->questionAnswers = {Answer::No};
    ed.Open1Click();
    QCOMPARE(errors->messages.size(), 1);
    if (!message.isEmpty()) QCOMPARE(errors->messages.first(), message);
    QCOMPARE(dialogs->questions.size(), modified ? 1 : 0);
    QCOMPARE(ed.Memo1->toPlainText(), memo);
    QCOMPARE(ed.EditorFile, file);
    // No was answered, yet the flag must stay set, because the old text is still in the memo and
    // still unsaved.
    QCOMPARE(ed.EditorModified, modified);
    QCOMPARE(ReadBytes(good), QByteArray("one\r\ntwo\r\n"));
    // A failed open must not create the missing file either.
    QVERIFY(QFileInfo(dir.filePath(target)).isDir() || !QFileInfo::exists(dir.filePath(target)));
    // Saving now writes the text that is shown, to the file it came from.
    if (before == "edited") {
      ed.Save1Click();
      QCOMPARE(ReadBytes(good), QByteArray("Xone\r\ntwo\r\n"));
    }
  }

  // A file that is not UTF-8 is Windows-1251 text: its letters show, and it is written back in
  // it while it can hold the text; one character it cannot hold makes the whole file UTF-8.
  void typingIntoFilesOfEitherEncoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("Windows-1251, Cyrillic typed")
        << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0\r\n") << QString::fromUtf8("Привет мир")
        << QString::fromUtf8("Я") << QByteArray("\xDF\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0\r\n");
    QTest::newRow("Windows-1251, euro sign typed")
        << QByteArray("\xEC\xE8\xF0\r\n") << QString::fromUtf8("мир") << QString::fromUtf8("€")
        << QByteArray("\x88\xEC\xE8\xF0\r\n");
    // Windows-1251 has no "ü", so the whole file turns to UTF-8. It also assigns no letter to the
    // byte 0x98, which shows as U+0098 and is then written in UTF-8 like the rest.
    QTest::newRow("Windows-1251, umlaut typed: all UTF-8")
        << QByteArray("\xEC\xE8\xF0\r\n\x98\r\n") << QString::fromUtf8("мир\n\u0098") << QString::fromUtf8("ü")
        << QString::fromUtf8("üмир\r\n\u0098\r\n").toUtf8();
    // Valid UTF-8 stays UTF-8, even when the letter typed would fit Windows-1251.
    QTest::newRow("UTF-8, Cyrillic typed")
        << QByteArray("Gr\xC3\xBC\xC3\x9F\r\n") << QString::fromUtf8("Grüß") << QString::fromUtf8("Я")
        << QString::fromUtf8("ЯGrüß\r\n").toUtf8();
  }
  void typingIntoFilesOfEitherEncoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QByteArray, written);
    const QString path = dir.filePath(QStringLiteral("coded.txt"));
    WriteBytes(path, bytes);
    TFormED ed;
    dialogs->openAnswers = {path};
    ed.Open1Click();
    QCOMPARE(ed.Memo1->toPlainText(), shown + QLatin1Char('\n'));
    // The start is the place the expected bytes assume: the typed character comes before the first
    // letter.
    ed.Memo1->moveCursor(QTextCursor::Start);
    ed.Memo1->insertPlainText(typed);
    QVERIFY(ed.EditorModified);
    ed.Save1Click();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(';')));
    QCOMPARE(ReadBytes(path), written);
    // Saved again, the file keeps the encoding it now has.
    ed.Memo1->moveCursor(QTextCursor::End);
    ed.Memo1->insertPlainText(QStringLiteral("z"));
    ed.Save1Click();
    // The memo ends in a line end, so "z" forms a line of its own after it and adds exactly
    // "z\r\n".
    QCOMPARE(ReadBytes(path), written + "z\r\n");

    TFormED again;
    dialogs->openAnswers = {path};
    again.Open1Click();
    // A new editor must recognise the encoding from the file alone. Its memo ends in one more line
    // end, because the first memo has none after "z".
    QCOMPARE(again.Memo1->toPlainText(), ed.Memo1->toPlainText() + QLatin1Char('\n'));
  }

  // These letters would fit Windows-1251 too, but a text that was not read from such a file is
  // written as UTF-8.
  void newTextWithCyrillicIsWrittenAsUtf8() {
    TFormED ed;
    const QString path = dir.filePath(QStringLiteral("new.txt"));
    ed.Memo1->insertPlainText(QString::fromUtf8("Привет"));
    dialogs->saveAnswers = {path};
    ed.SaveAs1Click();
    QCOMPARE(ReadBytes(path), QString::fromUtf8("Привет\r\n").toUtf8());
  }

  void failedSaveLeavesFileAndMemo() {
    TFormED ed;
    const QString target = dir.filePath(QStringLiteral("adir"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("adir")));
    QTest::keyClicks(ed.Memo1, QStringLiteral("abc"));
    dialogs->saveAnswers = {target};
    ed.SaveAs1Click();
    QCOMPARE(errors->messages, QStringList{QStringLiteral("File access denied")});
    QVERIFY(QFileInfo(target).isDir());
    QCOMPARE(ed.Memo1->toPlainText(), QStringLiteral("abc"));
    QVERIFY(ed.EditorModified);
    // The chosen name is kept even though the save failed, while the text still counts as changed.
    QCOMPARE(ed.EditorFile, target);
  }

  void hiddenNotDestroyed() {
    // Created on the heap so that a window deleting itself on close would not be destroyed twice;
    // the QPointer would then turn null and fail the check.
    auto* ed = new TFormED;
    QPointer<TFormED> alive(ed);
    ed->show();
    ed->close();
    QCoreApplication::processEvents();
    QVERIFY(alive);
    delete ed;
  }

 private:
  // Lives as long as the test object, so rows use the same file names again and overwrite what the
  // row before left.
  QTemporaryDir dir;
  ScriptedDialogs* dialogs = nullptr;
  RecordedErrors* errors = nullptr;
};

// Creates the application object that the windows need, then runs the slots, with init and cleanup
// around each test.
QTEST_MAIN(FormEDTest)
#include "FormEDTest.moc"
