// SPDX-License-Identifier: GPL-2.0-or-later
// Open Diagram's loader when the metafile helper crashes, hangs, floods its output, exhausts its
// memory, refuses or answers with pixels that do not add up: each becomes an error within the
// helper's time limit, and the caller goes on.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "core/Errors.h"
#include "pictures/MetafileHelper.h"
#include "pictures/PictureLoader.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/ProcessorTime.h"
#include "tests/support/TempFolder.h"

class ContainmentTest : public QObject {
  Q_OBJECT

 private slots:
  void misbehavingHelperBecomesAnError_data() {
    QTest::addColumn<QByteArray>("way");
    QTest::addColumn<QString>("message");
    QTest::newRow("crash") << QByteArray("crash") << "Metafile is not valid";
    QTest::newRow("hang") << QByteArray("hang") << "Metafile is not valid";
    QTest::newRow("hang with its output closed") << QByteArray("quiet-hang") << "Metafile is not valid";
    QTest::newRow("endless output") << QByteArray("flood") << "Metafile is not valid";
    QTest::newRow("memory exhausted") << QByteArray("hog") << "Metafile is not valid";
    QTest::newRow("nothing written") << QByteArray("exit") << "Metafile is not valid";
    QTest::newRow("refusal passed on") << QByteArray("refuse") << "Metafile fonts are not installed (fonts-urw-base35)";
    QTest::newRow("fewer pixels than the header says") << QByteArray("pixels 100 50 19996") << "Metafile is not valid";
    QTest::newRow("more pixels than the header says") << QByteArray("pixels 2 2 20") << "Metafile is not valid";
    QTest::newRow("beyond the pixel limit") << QByteArray("pixels 8192 8192 0") << "Metafile is not valid";
    QTest::newRow("no pixels at all") << QByteArray("pixels 0 1 0") << "Metafile is not valid";
    QTest::newRow("well-formed pixels") << QByteArray("pixels 3 2 24") << "<no error>";
  }
  void misbehavingHelperBecomesAnError() {
    QFETCH(QByteArray, way);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath("pic.emf").toStdString();
    veltrana::test::WriteBytes(path, veltrana::test::RedRectangleEmf());
    qputenv("MISBEHAVE", way);
    QElapsedTimer clock;
    clock.start();
    QString got = "<no error>";
    try {
      veltrana::LoadPicture(path);
    } catch (const veltrana::Error& e) {
      got = QString::fromStdString(e.what());
    }
    qunsetenv("MISBEHAVE");
    QCOMPARE(got, message);
    // The helper is stopped at its wall-clock limit; a loaded machine may add to the start and the
    // stop, only a hang would add this much.
    QVERIFY2(clock.elapsed() < veltrana::test::kHangMs, qPrintable(QString::number(clock.elapsed())));
  }
};

QTEST_MAIN(ContainmentTest)
#include "ContainmentTest.moc"
