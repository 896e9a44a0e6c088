// SPDX-License-Identifier: GPL-2.0-or-later
// The application object: its title, and the error box it installs for every error reported.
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
};

// The test runs inside the program's own application object rather than a plain one.
int main(int argc, char** argv) {
  veltrana::TApplication app(argc, argv);
  ApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ApplicationTest.moc"
