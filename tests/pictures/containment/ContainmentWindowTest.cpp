// SPDX-License-Identifier: GPL-2.0-or-later
// Open Diagram in the main window while the metafile helper hangs: the window keeps handling its
// events, shows the progress dialog, and its Cancel ends the command at once with no error box
// and the picture cleared.
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "pictures/MetafileHelper.h"
#include "tests/support/MainWindowCase.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/TempFolder.h"

using namespace veltrana;
using namespace veltrana::test;

class ContainmentWindowTest : public MainWindowCase {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(StartCaseWithWindow()); }
  void cleanup() {
    qunsetenv("MISBEHAVE");
    EndCase();
  }

  void cancelEndsTheWaitForAHangingHelper() {
    WriteBytes((dir->path() + "/pic.emf").toStdString(), RedRectangleEmf());
    dialogs->openAnswers << "pic.emf";
    qputenv("MISBEHAVE", "hang");
    // Cancels after the dialog has been seen at five turns of the event loop.
    int ticks = 0;
    bool sawDialog = false;
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible()) {
          sawDialog = true;
          if (++ticks == 5) QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton);
        }
    });
    watcher.start();
    QElapsedTimer clock;
    clock.start();
    form->OpenDiagram1Click();
    QVERIFY(sawDialog);
    QVERIFY(ticks >= 5);  // the window's events were handled during the wait
    QVERIFY2(clock.elapsed() < metafile_helper::kWallMilliseconds, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(errors->messages, QStringList());
    QCOMPARE(form->Image1->Picture().pixel(10, 10), qRgb(255, 255, 255));
  }
};

QTEST_MAIN(ContainmentWindowTest)
#include "ContainmentWindowTest.moc"
