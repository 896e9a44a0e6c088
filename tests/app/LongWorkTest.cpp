// SPDX-License-Identifier: GPL-2.0-or-later
// Long work in the main window: the busy cursor, the progress dialog that shows only for work still
// running after its delay, and its Cancel, which leaves the old file, the picture and the current
// file as they were and shows no error box; the sample export's Cancel leaves no file; work run
// aside; and clicks on the picture while the dialog is up or as it goes, which start nothing.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>
#include <stdexcept>

#include "app/LongWork.h"
#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "controls/EditR.h"
#include "engine/Parameters.h"
#include "samplefile/SampleCsv.h"
#include "tests/support/MainWindowCase.h"
#include "tests/support/ScriptedDialogs.h"

using namespace veltrana;
using namespace veltrana::test;


namespace {

QByteArray Bytes(const QString& name) {
  QFile f(name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QProgressDialog* Progress() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible()) return d;
  return nullptr;
}

// A left click on the picture as the window system would queue it.
void QueueClick(QWidget* picture) {
  const QPointF at(100, 100);
  const QPointF global = picture->mapToGlobal(at);
  QCoreApplication::postEvent(picture, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(picture, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
}

// Watches the event loop while a command runs: what it saw, a Cancel once the bar has moved, and,
// for `clicks`, a click on the picture queued when the dialog is first seen and another when its
// bar is full, as the work ends.
class Watcher : public QObject {
 public:
  explicit Watcher(bool cancel, QWidget* clicks = nullptr) : cancel_(cancel), clicks_(clicks) {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
    timer_.start();
  }
  bool sawDialog = false, sawBusyCursor = false, cancelled = false, clickedAtStart = false, clickedAtEnd = false;

 private:
  void Look() {
    if (const QCursor* c = QApplication::overrideCursor(); c && c->shape() == Qt::WaitCursor) sawBusyCursor = true;
    QProgressDialog* d = Progress();
    if (!d) return;
    sawDialog = true;
    if (clicks_ && !clickedAtStart) {
      clickedAtStart = true;
      QueueClick(clicks_);
    }
    if (clicks_ && !clickedAtEnd && d->maximum() > 0 && d->value() == d->maximum()) {
      clickedAtEnd = true;
      QueueClick(clicks_);
    }
    // A dialog without a measure is cancelled at once.
    if (cancel_ && !cancelled && (d->value() > 0 || d->maximum() == 0)) {
      cancelled = true;
      QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton);
    }
  }
  bool cancel_;
  QWidget* clicks_;
  QTimer timer_;
};

}  // namespace

class LongWorkTest : public MainWindowCase {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(StartCaseWithWindow());
    // 800001 samples: long enough to be watched, with the dialog made to show at any size.
    form->EditR1->setText(QStringLiteral("-100"));
    form->EditR2->setText(QStringLiteral("100"));
    form->EditR3->setText(QLocale().toString(0.001, 'f', 4));
    form->Progress = {0, 0};
  }
  void cleanup() {
    // Nothing of one case's hold on the picture reaches the next.
    QTRY_VERIFY(!LongWork::HoldsClicks());
    EndCase();
  }

  // The dialog waits 60 ms here and shows for work that would still run 50 ms or more.
  void dialogOnlyForWorkStillRunning_data() {
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<int>("done");  // of 1000
    QTest::addColumn<bool>("shows");
    QTest::newRow("before the delay") << 0 << 100 << false;
    QTest::newRow("a tenth done after the delay") << 70 << 100 << true;
    QTest::newRow("nearly done after the delay") << 70 << 995 << false;
    QTest::newRow("nothing told after the delay") << 70 << 0 << true;
  }
  void dialogOnlyForWorkStillRunning() {
    QFETCH(int, waitMs);
    QFETCH(int, done);
    QFETCH(bool, shows);
    LongWork work(form.get(), {0.06, 0.05});
    QVERIFY(work.Advance(0, 1000));
    QVERIFY(!Progress());
    QThread::msleep(static_cast<unsigned long>(waitMs));
    QVERIFY(work.Advance(static_cast<std::uint64_t>(done), 1000));
    QCOMPARE(Progress() != nullptr, shows);
    if (shows) QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }

  void busyCursorAfterAMoment() {
    LongWork work(form.get());
    QVERIFY(work.Advance(0, 1000));
    QVERIFY(!QApplication::overrideCursor());
    QThread::msleep(120);
    QVERIFY(work.Advance(1, 1000));
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QVERIFY(!Progress());
  }

  void finishedSamplingClosesTheDialogAndDraws() {
    const QImage before = form->Image1->Picture().copy();
    Watcher watch(false);
    form->Button1->click();
    QVERIFY(errors->messages.isEmpty());
    QVERIFY(watch.sawDialog);
    QVERIFY(watch.sawBusyCursor);
    QVERIFY(!Progress());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(QFile("FN1001.rlt").size(), qint64(6) * (4 + 800001));
    QVERIFY(form->Image1->Picture() != before);
  }

  void cancelledDiagramKeepsFilePictureAndCurrentFile() {
    const QByteArray oldFile = Bytes("FN1001.rlt");
    Params().CurrentFile = "opened.rlt";  // as after Open File
    const QImage before = form->Image1->Picture().copy();
    Watcher watch(true);
    form->Button1->click();
    QVERIFY(watch.cancelled);
    QVERIFY(errors->messages.isEmpty());
    QVERIFY(!Progress());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(Bytes("FN1001.rlt"), oldFile);
    QCOMPARE(form->Image1->Picture(), before);
    QCOMPARE(Params().CurrentFile, std::string("opened.rlt"));
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("FN1001.rlt"), QStringLiteral("FN2001.rlt")}));
  }

  void cancelledSaveFileLeavesNoFile() {
    const QString mine = dir->filePath("mine.rlt");
    dialogs->saveAnswers << mine;
    Watcher watch(true);
    form->SaveFile1->trigger();
    QVERIFY(watch.cancelled);
    QVERIFY(errors->messages.isEmpty());
    QVERIFY(!QFile::exists(mine));
    QCOMPARE(Params().CurrentFile, std::string("FN1001.rlt"));
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("FN1001.rlt"), QStringLiteral("FN2001.rlt")}));
  }

  // Clicks on the picture queued while the dialog is up and as the work ends start no diagram; a
  // click a moment later does.
  void strayClicksDoNotReachThePicture() {
    QSignalSpy clicks(form->Image1, &TDiagramImage::Click);
    Watcher watch(false, form->Image1);
    form->Button1->click();
    QVERIFY(watch.clickedAtStart);
    QVERIFY(watch.clickedAtEnd);
    QTest::qWait(50);  // the queued clicks arrive
    QCOMPARE(clicks.count(), 0);
    QVERIFY(LongWork::HoldsClicks());
    QTRY_VERIFY(!LongWork::HoldsClicks());
    form->Progress = {1000, 1000};  // the diagram the click starts goes quietly
    QueueClick(form->Image1);
    QTRY_COMPARE(clicks.count(), 1);
    QVERIFY(errors->messages.isEmpty());
  }

  void cancelledCsvExportLeavesNoFile() {
    form->Button1->click();  // the large file
    QVERIFY(errors->messages.isEmpty());
    const QString fresh = dir->filePath("samples.csv");
    const QString old = dir->filePath("old.csv");
    QFile oldFile(old);
    QVERIFY(oldFile.open(QIODevice::WriteOnly) && oldFile.write("old") == 3);
    oldFile.close();
    for (const QString& target : {fresh, old}) {
      dialogs->saveAnswers << target;
      Watcher watch(true);
      form->ExportSamples1->trigger();
      QVERIFY(watch.cancelled);
      QVERIFY(errors->messages.isEmpty());
      QVERIFY(!Progress());
      QVERIFY(!QApplication::overrideCursor());
    }
    QVERIFY(!QFile::exists(fresh));
    QCOMPARE(Bytes(old), QByteArray("old"));
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("FN1001.rlt"), QStringLiteral("FN2001.rlt"), QStringLiteral("old.csv")}));
    // Not cancelled, the export is whole.
    dialogs->saveAnswers << fresh;
    form->ExportSamples1->trigger();
    QVERIFY(errors->messages.isEmpty());
    QByteArray whole;
    WriteSamplesCsv("FN1001.rlt", Page::XY, [&](const char* data, std::size_t size) { whole.append(data, qsizetype(size)); });
    QVERIFY(whole.size() > 10'000'000);
    QCOMPARE(Bytes(fresh), whole);
  }

  // Work run aside gives its result or its error; a cancel ends the wait at once, however long
  // the job would still run.
  void workAside() {
    LongWork done(form.get());
    QCOMPARE(done.Aside<int>([] { return 42; }), 42);
    LongWork failing(form.get());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, failing.Aside<int>([]() -> int { throw std::runtime_error("bad"); }));

    auto release = std::make_shared<std::atomic<bool>>(false);
    Watcher watch(true);
    {
      LongWork endless(form.get(), {0, 0});
      QVERIFY_THROWS_EXCEPTION(WorkCancelled, endless.Aside<int>([release] {
        while (!*release) QThread::msleep(5);
        return 1;
      }));
    }
    QVERIFY(watch.sawDialog);
    QVERIFY(!*release);
    *release = true;
    LongWork::JoinAbandoned();
  }
};

QTEST_MAIN(LongWorkTest)
#include "LongWorkTest.moc"
