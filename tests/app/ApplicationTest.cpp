// SPDX-License-Identifier: GPL-2.0-or-later
// The application object: its title, the error box it installs for every error reported, and how
// the desktop knows its windows.
#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "app/Application.h"
#include "controls/ErrorReporter.h"

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  void reportedErrorsGoToTheErrorBox() {
    QString caption, text;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      caption = box->windowTitle();
      text = box->text();
      box->accept();
    });
    veltrana::ReportError("File not found");
    QCOMPARE(caption, QStringLiteral("Veltrana"));
    QCOMPARE(text, QStringLiteral("File not found"));
  }

  // The desktop entry the windows name is the one installed, and they carry the icon at the
  // sizes window managers draw.
  void windowsCarryTheirIconAndDesktopEntry() {
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(VELTRANA_DESKTOP_ID));
    QVERIFY(QFile::exists(QStringLiteral(VELTRANA_DESKTOP_ENTRY)));
    const QIcon icon = QApplication::windowIcon();
    const QList<QSize> expected{{16, 16}, {22, 22}, {32, 32}, {48, 48}, {64, 64}};
    QCOMPARE(icon.availableSizes(), expected);
    // Drawn, not empty: the middle of the 48-pixel icon is the white square with the axes.
    const QImage picture = icon.pixmap(48, 48).toImage();
    QCOMPARE(picture.size(), QSize(48, 48));
    QVERIFY(qAlpha(picture.pixel(24, 24)) == 255);
    QVERIFY(qAlpha(picture.pixel(0, 0)) < 255);
  }
};

// The test runs inside the program's own application object rather than a plain one.
int main(int argc, char** argv) {
  veltrana::TApplication app(argc, argv);
  ApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ApplicationTest.moc"
