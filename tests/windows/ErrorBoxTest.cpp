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

// Reports errors through ReportError with ShowErrorBox installed as the handler and checks the
// message box that comes up. The handler is installed before each test and removed after it. A
// zero-delay timer, queued before the report, reads the box from inside its modal loop and accepts
// it; the comparisons follow once ReportError has returned.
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
    // The caption is expected to be the application's name, so the name is set before the error is
    // reported.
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
    // Measured in bold to allow for title bars that draw the caption so; the 150 pixels are for
    // the icon and the buttons.
    font.setBold(true);
    QVERIFY2(width >= QFontMetrics(font).horizontalAdvance(caption) + 150, qPrintable(QString::number(width)));
  }

  // What a message quotes from input shows escaped on one line, and markup as its characters.
  void quotedInputShowsAsOneLineOfText_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("line feed") << QByteArray("'1\n2' is not a valid floating point value")
                               << QStringLiteral("'1\\n2' is not a valid floating point value");
    QTest::newRow("escape") << QByteArray("a\x1b[2Jb.rlt: File not found") << QStringLiteral("a\\x1b[2Jb.rlt: File not found");
    // The byte 0xE9 followed by "t" is not valid UTF-8, so it shows as an escape while the letters
    // around it stay.
    QTest::newRow("not UTF-8") << QByteArray("\xe9t\xe9.bmp: File not found") << QStringLiteral("\\xe9t\\xe9.bmp: File not found");
    QTest::newRow("markup") << QByteArray("<b>x</b>.rlt: File not found") << QStringLiteral("<b>x</b>.rlt: File not found");
  }
  void quotedInputShowsAsOneLineOfText() {
    QFETCH(QByteArray, message);
    QFETCH(QString, shown);
    QString text;
    // Under AutoText Qt would draw "<b>x</b>" as a bold x, so this start value must not survive.
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      text = box->text();
      format = box->textFormat();
      box->accept();
    });
    veltrana::ReportError(message.toStdString());
    QCOMPARE(text, shown);
    // text() returns the same string in either format, so this check is what proves that markup
    // shows as characters.
    QCOMPARE(format, Qt::PlainText);
  }
};

QTEST_MAIN(ErrorBoxTest)
#include "ErrorBoxTest.moc"
