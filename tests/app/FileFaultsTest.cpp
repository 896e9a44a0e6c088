// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's file commands on hostile files and targets: each gives its message at once,
// leaves on disk what it should, and the window draws its next diagram as before.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "engine/DiagramCurves.h"
#include "engine/Parameters.h"
#include "engine/SampleRequests.h"
#include "tests/support/FileTestSupport.h"
#include "tests/support/MainWindowCase.h"
#include "tests/support/ScriptedDialogs.h"
#include "windows/DataColumnsDialog.h"

using namespace veltrana;
using namespace veltrana::test;
namespace fs = std::filesystem;

namespace {

int CountRed(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 60;
  return n;
}

// A disk that fills after `bytes` more bytes of any one file, for this process, while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit r = old_;
    r.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

}  // namespace

class FileFaultsTest : public MainWindowCase {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(StartCaseWithWindow()); }
  void cleanup() { EndCase(); }

  // Open File of what is not a sample file: "File access denied" at once, as every reader says.
  void openFileOfWhatIsNoFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("endless device") << "zero";
  }
  void openFileOfWhatIsNoFile() {
    QFETCH(QString, kind);
    const std::string path = (fs::path(dir->path().toStdString()) / "FN1404.rlt").string();
    if (kind == "fifo") QCOMPARE(::mkfifo(path.c_str(), 0644), 0);
    if (kind == "folder") fs::create_directory(path);
    if (kind == "zero") fs::create_symlink("/dev/zero", path);
    dialogs->openAnswers << QFile::decodeName(path.c_str());
    const auto start = std::chrono::steady_clock::now();
    form->OpenFile1->trigger();
    QVERIFY(std::chrono::steady_clock::now() - start < std::chrono::seconds(5));
    QCOMPARE(errors->messages, QStringList{"File access denied"});
    DrawsAgain();
  }

  // Save File and Save Diagram onto a disk that fills part way: "Disk full", the old file whole.
  void savesOntoAFillingDisk_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("room");
    QTest::newRow("Save File, no room") << "SaveFile1" << "saved.rlt" << 0;
    QTest::newRow("Save File, in the last bytes") << "SaveFile1" << "saved.rlt" << 500;
    QTest::newRow("Save Diagram, part way") << "SaveDiagram1" << "FNC001.bmp" << 300000;
    QTest::newRow("Save Diagram, in the last chunk") << "SaveDiagram1" << "FNC001.bmp" << 561152;
  }
  void savesOntoAFillingDisk() {
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(int, room);
    test::WriteBytes(name.toStdString(), "old file");
    dialogs->saveAnswers << dir->filePath(name);
    {
      const FileSizeLimit limit(static_cast<rlim_t>(room));
      form->findChild<QAction*>(item)->trigger();
    }
    QCOMPARE(errors->messages, QStringList{"Disk full"});
    QCOMPARE(test::ReadBytes(name.toStdString()), std::string("old file"));
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden).size(), 3);  // the old file and the start-up files
  }

  // Save File through a link writes the file it points to; a FIFO nobody reads is refused at once.
  void saveFileKeepsTheTarget() {
    QVERIFY(QDir().mkdir("kept"));
    test::WriteBytes("kept/real.rlt", "old");
    fs::create_symlink("kept/real.rlt", "link.rlt");
    dialogs->saveAnswers << dir->filePath("link.rlt");
    form->SaveFile1->trigger();
    QVERIFY(errors->messages.isEmpty());
    QVERIFY(fs::is_symlink("link.rlt"));
    QCOMPARE(fs::file_size("kept/real.rlt"), fs::file_size("FN1001.rlt") - 6);  // the Diagram's step, one sample fewer
    QCOMPARE(::mkfifo("fifo.rlt", 0644), 0);
    dialogs->saveAnswers << dir->filePath("fifo.rlt");
    form->SaveFile1->trigger();
    QCOMPARE(errors->messages, QStringList{"File access denied"});
    QVERIFY(fs::is_fifo("fifo.rlt"));
  }

  // Open File of eight curves over three data sets: the file's curves win, and the set that no
  // longer fits is said to be removed through the error box, not dropped in silence.
  void openFileOfManyCurvesSaysWhichPointsWent() {
    QFile points(dir->filePath("p.txt"));
    QVERIFY(points.open(QIODevice::WriteOnly));
    points.write("1 1\n2 2\n");
    points.close();
    for (int i = 0; i < 3; ++i) {
      dialogs->openAnswers = {dir->filePath("p.txt")};
      dialogs->dataAnswers = {DataChoice{}};
      form->OpenData1->trigger();
    }
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    CurveDiagram eight;
    for (int i = 0; i < 8; ++i) eight.Curves.push_back(SelectedCurve(StartedParameters()));
    const std::string file = dir->filePath("FN1404.rlt").toStdString();
    WriteSampleFile(Page::XY, file, StartedParameters(), eight);
    dialogs->openAnswers = {QFile::decodeName(file.c_str())};
    form->OpenFile1->trigger();
    QCOMPARE(form->TheDiagram().Data.size(), std::size_t{2});
    QCOMPARE(errors->messages, QStringList{QString::fromStdString(DataSetsRemovedNotice(8, 3, 2))});
  }

 private:
  // The program goes on: Diagram draws the curve again.
  void DrawsAgain() {
    errors->messages.clear();
    form->Button1->click();
    QVERIFY(errors->messages.isEmpty());
    QVERIFY(CountRed(form->Image1->Picture()) > 100);
  }

};

QTEST_MAIN(FileFaultsTest)
#include "FileFaultsTest.moc"
