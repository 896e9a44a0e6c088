// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's files under hostile conditions: what it opens that is not a text, and saves onto a
// disk that fills, each with the message shown and what is on disk afterwards.
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/ReadFile.h"
#include "tests/support/FileTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "windows/FormED.h"
#include "windows/TextFile.h"

using namespace veltrana;
namespace fs = std::filesystem;

class TextFileFaultsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    folder = new test::TempFolder;
    dialogs = new ScriptedDialogs;
    errors = new RecordedErrors;
  }
  void cleanup() {
    delete errors;
    delete dialogs;
    delete folder;
  }

  // Open in the editor: at once, with the one message every reader gives, the memo untouched.
  void openWhatIsNoText_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("folder") << "folder" << "File access denied";
    QTest::newRow("fifo") << "fifo" << "File access denied";
    QTest::newRow("endless device") << "zero" << "File access denied";
    QTest::newRow("too large") << "large" << "File too large: 67108865 bytes, the limit is 67108864 bytes";
    QTest::newRow("missing") << "missing" << "File not found";
  }
  void openWhatIsNoText() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const std::string path = *folder / "it.txt";
    if (kind == "folder") fs::create_directory(path);
    if (kind == "fifo") QCOMPARE(::mkfifo(path.c_str(), 0644), 0);
    if (kind == "zero") fs::create_symlink("/dev/zero", path);
    if (kind == "large") {
      test::WriteBytes(path, "");
      fs::resize_file(path, kMaxWholeFileBytes + 1);
    }
    TFormED ed;
    QTest::keyClicks(ed.Memo1, QStringLiteral("kept"));
    dialogs->openAnswers = {QFile::decodeName(path.c_str())};
    dialogs->questionAnswers = {DialogService::Answer::No};
    const auto start = std::chrono::steady_clock::now();
    ed.Open1Click();
    QVERIFY(std::chrono::steady_clock::now() - start < std::chrono::seconds(5));
    QCOMPARE(errors->messages, QStringList{message});
    // A file that cannot be read changes nothing in the editor.
    QCOMPARE(ed.Memo1->toPlainText(), QStringLiteral("kept"));
    QVERIFY(ed.EditorFile.isEmpty());
    QVERIFY(ed.EditorModified);
  }

  // Save As onto a disk that fills at each point of the write: "Disk full", the old file whole;
  // with exactly room enough the save goes through.
  void saveOntoAFillingDisk_data() {
    QTest::addColumn<long long>("room");
    QTest::addColumn<QString>("message");
    QTest::newRow("no room") << 0LL << "Disk full";
    QTest::newRow("part way") << 5000LL << "Disk full";
    QTest::newRow("one byte short") << 10079LL << "Disk full";
    QTest::newRow("exactly enough") << 10080LL << "";
  }
  void saveOntoAFillingDisk() {
    QFETCH(long long, room);
    QFETCH(QString, message);
    const std::string path = *folder / "old.txt";
    test::WriteBytes(path, std::string(50, 'o'));
    const QStringList lines(1008, QStringLiteral("12345678"));  // 1,008 lines of 10 bytes
    const std::string report = test::InChild(
        [&] { WriteTextLines(QFile::decodeName(path.c_str()), lines, TextEncoding::Utf8); }, {room, false});
    QCOMPARE(QString::fromStdString(report), message);
    QCOMPARE(test::ReadBytes(path).size(), message.isEmpty() ? 10080u : 50u);
    QCOMPARE(folder->Names().size(), 1u);
  }

  // The window's own flow on a real full disk: the error box, the old file kept, the text still
  // counted as changed so that closing asks again.
  void saveAsOntoAFullTmpfs() {
    if (::geteuid() != 0) QSKIP("mounting a tmpfs needs root");
    const std::string disk = *folder / "disk";
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) QSKIP("no tmpfs here");
    struct Unmount {
      std::string path;
      ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{disk};
    const std::string old = disk + "/text.txt";
    test::WriteBytes(old, std::string(50, 'o'));
    {
      std::FILE* filler = std::fopen((disk + "/filler").c_str(), "wb");
      const std::string block(4096, 'f');
      while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
      }
      std::fclose(filler);
    }
    TFormED ed;
    QTest::keyClicks(ed.Memo1, QString(50, QLatin1Char('n')));
    dialogs->saveAnswers = {QFile::decodeName(old.c_str())};
    ed.SaveAs1Click();
    QCOMPARE(errors->messages, QStringList{QStringLiteral("Disk full")});
    QCOMPARE(test::ReadBytes(old), std::string(50, 'o'));
    QVERIFY(ed.EditorModified);
  }

  // A link is written through and stays a link.
  void saveThroughALink() {
    const std::string real = *folder / "real.txt";
    test::WriteBytes(real, "old\r\n");
    fs::create_symlink("real.txt", *folder / "link.txt");
    WriteTextLines(QFile::decodeName((*folder / "link.txt").c_str()), {QStringLiteral("new")}, TextEncoding::Utf8);
    QVERIFY(fs::is_symlink(*folder / "link.txt"));
    QCOMPARE(test::ReadBytes(real), std::string("new\r\n"));
  }

 private:
  test::TempFolder* folder = nullptr;
  ScriptedDialogs* dialogs = nullptr;
  RecordedErrors* errors = nullptr;
};

QTEST_MAIN(TextFileFaultsTest)
#include "TextFileFaultsTest.moc"
