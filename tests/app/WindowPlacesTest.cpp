// SPDX-License-Identifier: GPL-2.0-or-later
// Where the windows stand: the main window centred on the screen, the coordinate dialog and the
// editor over the middle of the main window, the About box centred on the screen, each counted on
// its outer frame and at its first showing exactly where at every later one. Runs on the
// offscreen platform, and on a private X server with a window manager, where frames are only
// known once the window manager has drawn them (first_showing_wm.sh).
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/MainWindow.h"
#include "engine/Parameters.h"
#include "tests/support/ScriptedDialogs.h"
#include "windows/AboutBox.h"
#include "windows/FormED.h"
#include "windows/FormSC.h"
#include "windows/WindowPlacement.h"

using namespace veltrana;

namespace {
// A window as it stands once the window manager has framed it: its frame (empty when the frame
// is not told, as a window manager may leave it untold at a later showing) and its client area,
// after time for a placement made again once the frame was known.
struct Place {
  QRect frame, client;
};
Place Settled(QWidget* w) {
  // Generous limits: on a loaded machine the window manager may take seconds to frame a window,
  // and qWaitFor returns as soon as it has.
  const bool framed = QTest::qWaitFor([w] { return OuterFrame(w).size() != w->size(); }, 10000);
  // Settled once frame and client area stand still for a while.
  for (int i = 0; i < 50; ++i) {
    const QRect frame = OuterFrame(w), client = w->geometry();
    QTest::qWait(200);
    if (OuterFrame(w) == frame && w->geometry() == client) break;
  }
  return {framed || QGuiApplication::platformName() != QStringLiteral("xcb") ? OuterFrame(w) : QRect(),
          w->geometry()};
}

QPoint CentredOn(const QRect& area, const QSize& outer) {
  QRect frame(QPoint(0, 0), outer);
  frame.moveCenter(area.center());
  return frame.topLeft();
}
}  // namespace

class WindowPlacesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    home = QDir::currentPath();
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    Params() = DefaultParameters();
    errors = std::make_unique<RecordedErrors>();
    form = std::make_unique<TForm1>();
    form->SetAuxiliaryWindows(&sc, &ed, &about);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    mainFrame = Settled(form.get()).frame;
    QVERIFY(!mainFrame.isEmpty());
  }
  void cleanupTestCase() {
    form.reset();
    errors.reset();
    QDir::setCurrent(home);
  }

  void mainWindowIsCentredOnTheScreen() {
    const QRect area = form->screen()->availableGeometry();
    QCOMPARE(mainFrame.topLeft(), QPoint(area.left() + (area.width() - mainFrame.width()) / 2,
                                         area.top() + (area.height() - mainFrame.height()) / 2));
    QCOMPARE(OuterFrame(form.get()), mainFrame);
  }

  void firstShowingStandsWhereTheLaterOnesDo_data() {
    QTest::addColumn<QString>("item");
    QTest::newRow("System Coord") << "SystemCoord1";
    QTest::newRow("Edition File") << "EditionFile1";
    QTest::newRow("About") << "About1";
  }
  void firstShowingStandsWhereTheLaterOnesDo() {
    QFETCH(QString, item);
    QList<Place> places;
    for (int showing = 0; showing < 3; ++showing) {
      QTimer::singleShot(0, form.get(), [&] {
        // Closed whatever is found, so that a failure cannot leave the test waiting.
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown) return;
        places << (QTest::qWaitForWindowExposed(shown) ? Settled(shown) : Place{});
        shown->close();
      });
      form->findChild<QAction*>(item)->trigger();
      QTest::qWait(50);
    }
    QCOMPARE(places.size(), 3);
    // The first showing's frame is told; the client area stands where it stands later.
    const QRect frame = places[0].frame;
    QVERIFY(!frame.isEmpty());
    QCOMPARE(places[0].client, places[1].client);
    QCOMPARE(places[1].client, places[2].client);
    for (const Place& p : places)
      if (!p.frame.isEmpty()) QCOMPARE(p.frame, frame);
    const QRect& main = mainFrame;
    const QSize outer = frame.size();
    const QPoint expected =
        item == "About1" ? CentredOn(form->screen()->geometry(), outer)
                         : QPoint(int(main.left() + main.width() * 0.5 - outer.width() * 0.5),
                                  int(main.top() + main.height() * 0.5 - outer.height() * 0.5));
    QCOMPARE(frame.topLeft(), expected);
  }

 private:
  QString home;
  QTemporaryDir dir;
  std::unique_ptr<RecordedErrors> errors;
  TFormSC sc{Params()};
  TFormED ed;
  TAboutBox about;
  std::unique_ptr<TForm1> form;
  QRect mainFrame;
};

QTEST_MAIN(WindowPlacesTest)
#include "WindowPlacesTest.moc"
