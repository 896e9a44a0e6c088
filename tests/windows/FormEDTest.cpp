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

#include "tests/support/ScriptedDialogs.h"
#include "windows/FormED.h"
#include "windows/WindowFont.h"

using namespace veltrana;
using Answer = DialogService::Answer;

namespace {
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
QString Question(const QString& file) {
  return QStringLiteral("The file ") + file + QStringLiteral(" was changed\rSave changes?");
}
}  // namespace

class FormEDTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(dir.isValid());
    dialogs = new ScriptedDialogs;
    errors = new RecordedErrors;
  }
  void cleanup() {
    delete errors;
    delete dialogs;
  }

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
    QCOMPARE(ed.Memo1->geometry().top(), ed.MainMenu1->geometry().bottom() + 1);
    QCOMPARE(ed.Memo1->font(), WindowFont(13, true));
    QCOMPARE(ed.Memo1->font().pixelSize(), 13);
    QVERIFY(ed.Memo1->font().bold());
    QCOMPARE(ed.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(ed.EditorFile.isEmpty());
    QVERIFY(!ed.EditorModified);
  }

  void functionKeyRunsItsCommand() {
    TFormED ed;
    ed.show();
    QVERIFY(QTest::qWaitForWindowActive(&ed));
    QTest::keyClicks(ed.Memo1, QStringLiteral("abc"));
    dialogs->questionAnswers = {Answer::No};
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
    QTest::newRow("Cancel: nothing changes") << int(Answer::Cancel) << "abc" << "" << true;
  }
  void newAfterTypingAsksFirst() {
    QFETCH(int, answer);
    QFETCH(QString, memo);
    QFETCH(QString, file);
    QFETCH(bool, modified);
    TFormED ed;
    QTest::keyClicks(ed.Memo1, QStringLiteral("abc"));
    QVERIFY(ed.EditorModified);
    dialogs->questionAnswers = {Answer(answer)};
    ed.New1Click();
    QCOMPARE(dialogs->questions, QStringList{Question(QString())});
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
    QCOMPARE(ReadBytes(path), QByteArray("Xone\r\n"));
    QCOMPARE(ed.EditorFile, QStringLiteral("MTR001.txt"));
    QVERIFY(ed.Memo1->toPlainText().isEmpty());
  }

  void saveRightAfterOpenWritesNothing() {
    TFormED ed;
    const QString path = dir.filePath(QStringLiteral("keep.txt"));
    WriteBytes(path, "first\nsecond");  // written back it would gain CR LF ends
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadWrite));
      QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    dialogs->openAnswers = {path};
    ed.Open1Click();
    QVERIFY(!ed.EditorModified);
    QCOMPARE(ed.Memo1->toPlainText(), QStringLiteral("first\nsecond\n"));
    ed.Save1Click();
    QCOMPARE(ReadBytes(path), QByteArray("first\nsecond"));
    QCOMPARE(QFileInfo(path).lastModified(), old);

    QTest::keyClicks(ed.Memo1, QStringLiteral("!"));
    ed.Save1Click();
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
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFx\r\n") << QByteArray();
    QTest::newRow("empty last line") << QByteArray("a\r\n\r\n") << QByteArray();
    QTest::newRow("one empty line") << QByteArray("\r\n") << QByteArray();
    QTest::newRow("empty file") << QByteArray() << QByteArray();
    QTest::newRow("lone carriage return") << QByteArray("a\rb\r\n\r\r\n") << QByteArray();
    QTest::newRow("line feeds and no last end") << QByteArray("a\nb") << QByteArray("a\r\nb\r\n");
  }
  void openedFileSavedBackByteForByte() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, written);
    if (written.isEmpty()) written = bytes;
    TFormED ed;
    const QString in = dir.filePath(QStringLiteral("in.txt"));
    const QString out = dir.filePath(QStringLiteral("out"));
    WriteBytes(in, bytes);
    dialogs->openAnswers = {in};
    dialogs->saveAnswers = {out};
    ed.Open1Click();
    ed.SaveAs1Click();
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
    QCOMPARE(ReadBytes(path), QByteArray("ab\r\nc\r\n"));
  }

  void openCancelledChangesNothing() {
    TFormED ed;
    QTest::keyClicks(ed.Memo1, QStringLiteral("abc"));
    ed.Open1Click();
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
    dialogs->questionAnswers = {Answer::Cancel, Answer::Cancel};
    ed.Exit1Click();
    QVERIFY(!ed.isVisible());
    QCOMPARE(ed.Memo1->toPlainText(), QStringLiteral("abc"));
    QVERIFY(ed.EditorModified);
    ed.show();
    QTest::keyClick(&ed, Qt::Key_Escape);
    QVERIFY(!ed.isVisible());
    QCOMPARE(dialogs->questions.size(), 2);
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
    QCOMPARE(dialogs->questions.size(), 1);
    QCOMPARE(ed.Memo1->toPlainText(), QStringLiteral("abc"));
  }

  // A save that did not happen keeps the window open and the text counted as changed.
  void closeWithYesAndNoSaveStaysOpen_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("unwritable") << "missing/dir/x.txt" << "File not found";
    QTest::newRow("no name given") << "" << "";
  }
  void closeWithYesAndNoSaveStaysOpen() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    TFormED ed;
    ed.show();
    if (!file.isEmpty()) ed.EditorFile = dir.filePath(file);
    QTest::keyClicks(ed.Memo1, QStringLiteral("abc"));
    dialogs->questionAnswers = {Answer::Yes};
    ed.close();
    QVERIFY(ed.isVisible());
    QVERIFY(ed.EditorModified);
    QCOMPARE(errors->messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dialogs->saveProposals.size(), file.isEmpty() ? 1 : 0);
  }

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

  void openFailureKeepsNewNameAndChangedFlag() {
    TFormED ed;
    const QString path = dir.filePath(QStringLiteral("absent.txt"));
    dialogs->openAnswers = {path};
    ed.Open1Click();
    QCOMPARE(errors->messages, QStringList{QStringLiteral("File not found")});
    QCOMPARE(ed.EditorFile, path);
    QVERIFY(ed.EditorModified);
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
    QCOMPARE(ed.EditorFile, target);
  }

  void hiddenNotDestroyed() {
    auto* ed = new TFormED;
    QPointer<TFormED> alive(ed);
    ed->show();
    ed->close();
    QCoreApplication::processEvents();
    QVERIFY(alive);
    delete ed;
  }

 private:
  QTemporaryDir dir;
  ScriptedDialogs* dialogs = nullptr;
  RecordedErrors* errors = nullptr;
};

QTEST_MAIN(FormEDTest)
#include "FormEDTest.moc"
