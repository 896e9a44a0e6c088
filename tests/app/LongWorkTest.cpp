// SPDX-License-Identifier: GPL-2.0-or-later
// Long sampling in the main window: the busy cursor, the progress dialog and its Cancel, which
// leaves the old file, the picture and the current file as they were and shows no error box.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/LongWork.h"
#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "controls/EditR.h"
#include "engine/Parameters.h"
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

// Watches the event loop while a command runs: what it saw, and a Cancel once the bar has moved.
class Watcher : public QObject {
 public:
  explicit Watcher(bool cancel) : cancel_(cancel) {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
    timer_.start();
  }
  bool sawDialog = false, sawBusyCursor = false, cancelled = false;

 private:
  void Look() {
    if (const QCursor* c = QApplication::overrideCursor(); c && c->shape() == Qt::WaitCursor) sawBusyCursor = true;
    QProgressDialog* d = Progress();
    if (!d) return;
    sawDialog = true;
    if (cancel_ && !cancelled && d->value() > 0) {
      cancelled = true;
      QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton);
    }
  }
  bool cancel_;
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
    form->ProgressAfter = 0;
  }
  void cleanup() { EndCase(); }

  void sizeDecidesTheDialog() {
    LongWork small(form.get());
    QVERIFY(small.Advance(0, 1000));
    QVERIFY(!Progress());
    // A billion samples take seconds on any machine.
    LongWork large(form.get());
    QVERIFY(large.Advance(0, 1000000000));
    QVERIFY(Progress());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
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

 private:
};

QTEST_MAIN(LongWorkTest)
#include "LongWorkTest.moc"
