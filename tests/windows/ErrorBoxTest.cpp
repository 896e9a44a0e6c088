// SPDX-License-Identifier: GPL-2.0-or-later
// The application's error box as the user sees it.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "controls/ErrorReporter.h"
#include "windows/ErrorBox.h"

class ErrorBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { veltrana::SetErrorHandler(veltrana::ShowErrorBox); }
  void cleanup() { veltrana::SetErrorHandler(nullptr); }

  // However short the message, the box leaves its caption room in the title bar beside the
  // window icon and the frame's buttons.
  void shortMessageKeepsTheCaptionReadable_data() {
    QTest::addColumn<QString>("message");
    QTest::newRow("File not found") << "File not found";
    QTest::newRow("Disk full") << "Disk full";
    QTest::newRow("long") << "'1234567890,1234567890,1234567890' is not a valid floating point value";
  }
  void shortMessageKeepsTheCaptionReadable() {
    QFETCH(QString, message);
    QCoreApplication::setApplicationName(QStringLiteral("Veltrana"));
    QString caption, text;
    int width = 0;
    QFont font;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      caption = box->windowTitle();
      text = box->text();
      width = box->width();
      font = box->font();
      box->accept();
    });
    veltrana::ReportError(message.toStdString());
    QCOMPARE(caption, QStringLiteral("Veltrana"));
    QCOMPARE(text, message);
    font.setBold(true);
    QVERIFY2(width >= QFontMetrics(font).horizontalAdvance(caption) + 150, qPrintable(QString::number(width)));
  }
};

QTEST_MAIN(ErrorBoxTest)
#include "ErrorBoxTest.moc"
