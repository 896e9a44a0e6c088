// SPDX-License-Identifier: GPL-2.0-or-later
// Hostile picture files of every kind, opened as Open Diagram opens them: each ends at once with
// its message, or, where the file is merely odd, with a picture that is fully defined.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/Errors.h"
#include "pictures/PictureLoader.h"
#include "tests/pictures/HostileBytes.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/ProcessorTime.h"

using namespace veltrana;
using namespace veltrana::test;

Q_DECLARE_METATYPE(std::string)

namespace {

const QString kTooLarge6000 = "Picture of 6000 x 6000 pixels is too large (the limit is 33554432 pixels)";

QString LoadError(const QString& path) {
  try {
    LoadPicture(path);
  } catch (const Error& e) {
    return QString::fromStdString(e.what());
  }
  return QStringLiteral("<no error>");
}

bool Write(const QString& path, const std::string& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// A grey progressive JPEG of width x height followed by `scans` more scans, each of which says in a
// few bytes that every block of the picture is empty: the decoder passes over all blocks each time.
std::string ScanFloodJpeg(int width, int height, int scans) {
  QImage grey(width, height, QImage::Format_Grayscale8);
  grey.fill(128);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setProgressiveScanWrite(true);
  if (!writer.write(grey)) return {};
  std::string jpeg = buffer.data().toStdString();
  jpeg.resize(jpeg.size() - 2);  // before the end marker
  // An AC table whose one code, "0", is a run of empty blocks with 14 more bits of length.
  jpeg += std::string("\xFF\xC4\x00\x14\x10\x01", 6) + std::string(15, '\0') + "\xE0";
  const long blocks = long(width + 7) / 8 * ((height + 7) / 8), runs = (blocks + 32766) / 32767;
  std::string bits;
  for (long i = 0; i < runs; ++i) bits += "0" + std::string(14, '1');
  while (bits.size() % 8) bits += '1';
  std::string data;
  for (std::size_t i = 0; i < bits.size(); i += 8) {
    data += char(std::stoi(bits.substr(i, 8), nullptr, 2));
    if (data.back() == '\xFF') data += '\0';  // byte stuffing
  }
  const std::string scan = std::string("\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x00", 10) + data;
  for (int i = 0; i < scans; ++i) jpeg += scan;
  return jpeg + "\xFF\xD9";
}

// How a row's file is made: from its bytes, or as a folder, a FIFO, a link to /dev/zero, or a
// sparse file of the given size.
enum class Make { Bytes, Folder, Fifo, ZeroDevice, Sparse };

}  // namespace

Q_DECLARE_METATYPE(Make)

class HostilePicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
  }
  void cleanup() { dir.reset(); }

  void refusedAtOnceWithItsMessage_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Make>("make");
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<QString>("message");
    const std::string bitmap = Bitmap24(200, 100);
    auto row = [](const char* title, const char* name, Make make, const std::string& bytes, const QString& message) {
      QTest::newRow(title) << QString(name) << make << bytes << message;
    };
    row("jpeg claiming 65500 x 65500", "big.jpg", Make::Bytes, JpegClaiming(65500, 65500),
        "Picture of 65500 x 65500 pixels is too large (the limit is 33554432 pixels)");
    row("jpeg claiming 65500 x 64257", "big.jpeg", Make::Bytes, JpegClaiming(65500, 64257),
        "Picture of 65500 x 64257 pixels is too large (the limit is 33554432 pixels)");
    row("progressive jpeg of 20,000 scans", "scans.jpg", Make::Bytes, ScanFloodJpeg(4096, 4096, 20000),
        "JPEG image is not valid");
    const QString tooLarge10000 = "Picture of 10000 x 10000 pixels is too large (the limit is 33554432 pixels)";
    row("icon holding a png of 10000 x 10000", "big.ico", Make::Bytes, IconWithPng(10000, 10000, true), tooLarge10000);
    row("the same with its checksum spoilt", "spoilt.ico", Make::Bytes, IconWithPng(10000, 10000, false),
        tooLarge10000);
    row("icon holding a small png with a wrong checksum", "crc.ico", Make::Bytes, IconWithPng(16, 16, false),
        "Icon image is not valid");
    row("bitmap cut short", "half.bmp", Make::Bytes, bitmap.substr(0, 30027), "Bitmap image is not valid");
    row("valid 6000 x 6000 bitmap", "large.bmp", Make::Bytes, PlainBitmap8(6000, 6000), kTooLarge6000);
    row("emf read out of bounds by the converter", "oob.emf", Make::Bytes, OutOfBoundsEmf(), "Metafile is not valid");
    row("emf of one header and nothing else", "header.emf", Make::Bytes, RedRectangleEmf().substr(0, 88),
        "Metafile is not valid");
    row("wmf of 26 bytes", "short.wmf", Make::Bytes, RedRectangleWmf().substr(0, 26), "Metafile is not valid");
    row("emf larger than the helper reads", "huge.emf", Make::Sparse, std::string(),
        "File too large: 67108868 bytes, the limit is 67108864 bytes");
    for (const char* name : {"dir.jpg", "dir.bmp", "dir.emf", "dir.wmf", "dir.ico"})
      row(qPrintable(QString("folder as %1").arg(name)), name, Make::Folder, std::string(), "File access denied");
    for (const char* name : {"fifo.jpg", "fifo.bmp", "fifo.emf", "fifo.wmf", "fifo.ico"})
      row(qPrintable(QString("FIFO as %1").arg(name)), name, Make::Fifo, std::string(), "File access denied");
    for (const char* name : {"zero.emf", "zero.wmf", "zero.bmp", "zero.jpg"})
      row(qPrintable(QString("/dev/zero as %1").arg(name)), name, Make::ZeroDevice, std::string(),
          "File access denied");
  }
  void refusedAtOnceWithItsMessage() {
    QFETCH(QString, name);
    QFETCH(Make, make);
    QFETCH(std::string, bytes);
    QFETCH(QString, message);
    const QString path = dir->filePath(name);
    const QByteArray local = QFile::encodeName(path);
    switch (make) {
      case Make::Bytes:
        QVERIFY(Write(path, bytes));
        break;
      case Make::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
      case Make::Fifo:
        QCOMPARE(::mkfifo(local.constData(), 0600), 0);
        break;
      case Make::ZeroDevice:
        QVERIFY(QFile::link("/dev/zero", path));
        break;
      case Make::Sparse:
        QVERIFY(Write(path, std::string()));
        QCOMPARE(::truncate(local.constData(), (64 << 20) + 4), 0);
        break;
    }
    QElapsedTimer clock;
    clock.start();
    const veltrana::test::ProcessorClock work;
    QCOMPARE(LoadError(path), message);
    QVERIFY2(work.ElapsedMs() < 2000, qPrintable(QString::number(work.ElapsedMs())));
    QVERIFY2(clock.elapsed() < veltrana::test::kHangMs, qPrintable(QString::number(clock.elapsed())));
  }

  // A run-length bitmap that skips pixels: the skipped ones show palette entry 0, the same on
  // every load.
  void skippedRunLengthPixelsAreEntryZero() {
    // 4 x 2, bottom row: one pixel of entry 1, then the end of the bitmap.
    const std::string file = Bitmap8(4, 2, 1, {0x0000FF00, 0x00FF0000}, std::string("\x01\x01\x00\x01", 4));
    const QString path = dir->filePath("rle.bmp");
    QVERIFY(Write(path, file));
    const QImage image = LoadPicture(path);
    QCOMPARE(image.size(), QSize(4, 2));
    QCOMPARE(image.pixel(0, 1), qRgb(255, 0, 0));  // the bottom row is the last one
    for (const QPoint p : {QPoint(1, 1), QPoint(3, 1), QPoint(0, 0), QPoint(3, 0)})
      QCOMPARE(image.pixel(p), qRgb(0, 255, 0));
  }

  // Runs that pass the row's end cost nothing beyond the picture's own pixels: 64 MiB of them.
  void runsPastTheRowCostNothing() {
    const QString path = dir->filePath("runs.bmp");
    QVERIFY(Write(path, RunsPastTheRow(4096, 4096, std::size_t{64} << 20)));
    const veltrana::test::ProcessorClock work;
    const QImage image = LoadPicture(path);
    QVERIFY2(work.ElapsedMs() < 2000, qPrintable(QString::number(work.ElapsedMs())));
    QCOMPARE(image.size(), QSize(4096, 4096));
    QCOMPARE(image.pixel(4095, 4095), qRgb(255, 0, 0));  // the bottom row, filled by the first run
    QCOMPARE(image.pixel(0, 4094), qRgb(255, 255, 255));
  }

  // A progressive JPEG of ordinary scans still opens at the largest size allowed.
  void progressiveJpegAtTheLimitOpens() {
    const QString path = dir->filePath("progressive.jpg");
    QVERIFY(Write(path, ScanFloodJpeg(8192, 4096, 0)));
    const veltrana::test::ProcessorClock work;
    const QImage image = LoadPicture(path);
    QVERIFY2(work.ElapsedMs() < 2000, qPrintable(QString::number(work.ElapsedMs())));
    QCOMPARE(image.size(), QSize(8192, 4096));
    QVERIFY(qAbs(qGray(image.pixel(4000, 2000)) - 128) <= 2);
  }

  // A metafile whose bounds are 2147483647 x 1 device pixels is scaled to the longest side the
  // program draws, and keeps at least one pixel the other way.
  void extremeMetafileShapesKeepAtLeastOnePixel_data() {
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QSize>("size");
    QTest::newRow("2147483647 x 1") << 2147483647 << 1 << QSize(8192, 1);
    QTest::newRow("1 x 2147483647") << 1 << 2147483647 << QSize(1, 8192);
    QTest::newRow("20000 x 10000") << 20000 << 10000 << QSize(8192, 4096);
    QTest::newRow("9000 x 9000 within the pixel limit") << 9000 << 9000 << QSize(5792, 5793);
  }
  void extremeMetafileShapesKeepAtLeastOnePixel() {
    QFETCH(int, right);
    QFETCH(int, bottom);
    QFETCH(QSize, size);
    const QString path = dir->filePath("shape.emf");
    QVERIFY(Write(path, EmfWithBounds(right, bottom)));
    const QImage image = LoadPicture(path);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_RGB32);
  }

  // The largest picture allowed still opens.
  void pictureAtTheLimitOpens() {
    const QString path = dir->filePath("limit.bmp");
    QVERIFY(Write(path, PlainBitmap8(8192, 4096)));
    const QImage image = LoadPicture(path);
    QCOMPARE(image.size(), QSize(8192, 4096));
    QCOMPARE(image.pixel(8191, 4095), qRgb(255, 0, 0));
  }

 private:
  std::unique_ptr<QTemporaryDir> dir;
};

QTEST_MAIN(HostilePicturesTest)
#include "HostilePicturesTest.moc"
