// SPDX-License-Identifier: GPL-2.0-or-later
// Opening pictures of every kind as drawable bitmaps, and saving the diagram as a bitmap.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/Errors.h"
#include "pictures/PictureLoader.h"
#include "engine/PictureSaver.h"
#include "tests/app/TestPictures.h"

using namespace veltrana;
using namespace veltrana::test;

namespace {
// Checks the pixels, image format and error texts that LoadPicture gives for bitmap, icon, JPEG
// and metafile files, and the bytes that SaveBitmap writes. The cases use relative names inside a
// temporary directory that init makes current and cleanup removes. Loads expected to fail go
// through LoadError, which turns an Error into its text so that messages can be compared as
// strings. An exception of another type passes through it and fails the test.
QString LoadError(const QString& path) {
  try {
    LoadPicture(path);
  } catch (const Error& e) {
    return QString::fromStdString(e.what());
  }
  // A load that succeeds gives a text matching none of the expected messages, so the comparison
  // fails and shows why.
  return QStringLiteral("<no error>");
}
}  // namespace

class PictureTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { home = QDir::currentPath(); }
  // Qt Test runs this before each test function and each data row, so a pic.bmp from one row is
  // gone in the next.
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(QDir::setCurrent(dir->path()));
  }
  void cleanup() {
    // Leave the directory before deleting it: some systems refuse to remove the current directory,
    // and relative paths would be left without a base.
    QDir::setCurrent(home);
    dir.reset();
  }

  void bitmapKeepsItsPixelsAndSize_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("lower case") << "pic.bmp";
    QTest::newRow("upper case") << "PIC.BMP";
    QTest::newRow("mixed case") << "pic.Bmp";
  }
  void bitmapKeepsItsPixelsAndSize() {
    QFETCH(QString, name);
    const QImage original = TwoColourImage(40, 30);
    // The format is given outright, so the writer ignores the spelling of the extension and only
    // the loader has to cope with it.
    QVERIFY(original.save(name, "BMP"));
    const QImage loaded = LoadPicture(name);
    QCOMPARE(loaded.format(), QImage::Format_RGB32);
    QCOMPARE(loaded, original);
  }

  void iconBecomesOpaqueBitmap() {
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    // Rows 0 to 15 become opaque red and rows 16 to 31 stay transparent, so the samples at y = 5
    // and y = 25 fall in different halves.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 32; ++x) icon.setPixel(x, y, qRgba(255, 0, 0, 255));
    QVERIFY(icon.save("pic.ico", "ICO"));
    const QImage loaded = LoadPicture("pic.ico");
    QCOMPARE(loaded.format(), QImage::Format_RGB32);
    QCOMPARE(loaded.size(), QSize(32, 32));
    QVERIFY(IsRed(loaded.pixel(5, 5)));
    QVERIFY(IsWhite(loaded.pixel(5, 25)));  // the transparent half shows the cleared picture
  }

  void jpegThroughLibjpeg_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("jpg") << "pic.jpg";
    QTest::newRow("jpeg") << "pic.JPEG";
  }
  void jpegThroughLibjpeg() {
    QFETCH(QString, name);
    QVERIFY(TwoColourImage(64, 48).save(name, "JPG", 95));
    const QImage loaded = LoadPicture(name);
    QCOMPARE(loaded.format(), QImage::Format_RGB32);
    QCOMPARE(loaded.size(), QSize(64, 48));
    // JPEG is lossy, so colours are tested by threshold, and 24 pixels or more from the seam at x
    // = 32, where red and blue may bleed.
    QVERIFY(IsRed(loaded.pixel(8, 24)));
    QVERIFY(IsBlue(loaded.pixel(56, 24)));
  }

  void greyJpegComesOutGrey() {
    QImage grey(16, 16, QImage::Format_Grayscale8);
    grey.fill(128);
    QVERIFY(grey.save("grey.jpg", "JPG", 95));
    const QRgb p = LoadPicture("grey.jpg").pixel(8, 8);
    // The level may drift by 3 through compression, but the three channels must agree exactly.
    QVERIFY(qAbs(qRed(p) - 128) <= 3 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
  }

  // libjpeg's own error handler would end the process here.
  void damagedJpegIsAnErrorNotAnExit() {
    // The content starts like a bitmap, yet a JPEG error is expected: the extension picks the
    // reader.
    QVERIFY(WriteBytes("bad.jpg", QByteArray("BM this is no JPEG at all")));
    QVERIFY(LoadError("bad.jpg").startsWith(QStringLiteral("JPEG error #")));
  }

  void metafilesAreRendered_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("emf") << "pic.emf" << QByteArray::fromStdString(RedRectangleEmf());
    QTest::newRow("wmf") << "pic.WMF" << QByteArray::fromStdString(RedRectangleWmf());
  }
  void metafilesAreRendered() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QVERIFY(WriteBytes(name, bytes));
    const QImage loaded = LoadPicture(name);
    QCOMPARE(loaded.format(), QImage::Format_RGB32);
    QVERIFY2(loaded.width() >= 50 && loaded.height() >= 25, qPrintable(QString::number(loaded.width())));
    // The rectangle's middle is red. libwmf fits the picture to what is drawn, so only the
    // enhanced metafile keeps the white margin round the rectangle.
    const int cx = loaded.width() / 2, cy = loaded.height() / 2;
    QVERIFY2(IsRed(loaded.pixel(cx, cy)), qPrintable(QString::number(loaded.pixel(cx, cy), 16)));
    // The match is case-sensitive, so the pic.WMF row skips this check.
    if (name.endsWith(QLatin1String(".emf"))) QVERIFY(IsWhite(loaded.pixel(3, 3)));
  }

  void loadErrors_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown extension") << "pic.gif" << QByteArray("GIF89a") << "Unknown picture file extension (.gif)";
    QTest::newRow("extension as typed") << "pic.Png" << QByteArray("x") << "Unknown picture file extension (.Png)";
    QTest::newRow("no extension") << "picture" << QByteArray("x") << "Unknown picture file extension (.)";
    // The length is explicit because the data holds zero bytes: 6 header bytes and 7 letters make
    // 13, where a plain C string would end after 3.
    QTest::newRow("damaged bitmap") << "bad.bmp" << QByteArray("BM\x10\0\0\0garbage", 13) << "Bitmap image is not valid";
    QTest::newRow("damaged icon") << "bad.ico" << QByteArray("not an icon") << "Icon image is not valid";
    QTest::newRow("damaged emf") << "bad.emf" << QByteArray("not an enhanced metafile") << "Metafile is not valid";
    // Writing nothing still creates the file, so this row reaches the metafile reader instead of
    // failing as not found.
    QTest::newRow("empty emf") << "empty.emf" << QByteArray() << "Metafile is not valid";
    QTest::newRow("damaged wmf") << "bad.wmf" << QByteArray("not a metafile either") << "Metafile is not valid";
  }
  void loadErrors() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QVERIFY(WriteBytes(name, bytes));
    QCOMPARE(LoadError(name), message);
  }

  void missingFileIsFileNotFound() { QCOMPARE(LoadError("nowhere.bmp"), QStringLiteral("File not found")); }

  void savedDiagramIsA24BitBitmapWhateverTheName() {
    // At 3 bytes a pixel a row takes 1755 bytes, which BMP pads to 1756, so this width also
    // exercises the padding.
    const QImage picture = TwoColourImage(585, 321);
    SaveBitmap(picture, "diagram.emf");
    const QByteArray bytes = ReadBytes("diagram.emf");
    QVERIFY(bytes.startsWith("BM"));
    // The 14-byte file header is followed by the info header, whose bit count lies 14 bytes in,
    // hence index 28.
    QCOMPARE(quint8(bytes[28]), quint8(24));  // bits per pixel
    QImage back;
    QVERIFY(back.loadFromData(bytes, "BMP"));
    // QImage equality also compares formats, so the reloaded picture is first brought to the
    // source's format.
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32), picture);
  }

  void unwritablePictureIsReported() {
    // A directory holding the name makes opening it for writing fail whatever the user's
    // permissions.
    QVERIFY(QDir().mkdir("taken.bmp"));
    bool failed = false;
    try {
      SaveBitmap(TwoColourImage(4, 4), "taken.bmp");
    } catch (const InOutError&) {
      failed = true;
    }
    QVERIFY(failed);
    // The failed save must also leave what already had the name in place.
    QVERIFY(QFileInfo("taken.bmp").isDir());
  }

 private:
  QString home;
  std::unique_ptr<QTemporaryDir> dir;
};

QTEST_MAIN(PictureTest)
#include "PictureTest.moc"
