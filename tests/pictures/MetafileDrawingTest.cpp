// SPDX-License-Identifier: GPL-2.0-or-later
// Metafiles drawn by the helper as Open Diagram opens them: a text that would close its element in
// the converter's markup is drawn as text and adds nothing (no shape, no local picture, no wait on
// a FIFO), a long text is drawn like a short one, and large drawings end within the helper's limits
// while the caller keeps hearing of the wait, as the window does to stay answering.
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <memory>

#include "core/Errors.h"
#include "core/WorkProgress.h"
#include "pictures/MetafileHelper.h"
#include "pictures/PictureLoader.h"
#include "tests/pictures/HostileBytes.h"
#include "tests/support/ProcessorTime.h"
#include "tests/support/TempFolder.h"

using namespace veltrana;
using namespace veltrana::test;

Q_DECLARE_METATYPE(std::string)

namespace {

// The test's files go to the system by their names' own bytes.
void Write(const QString& path, const std::string& bytes) { WriteBytes(QFile::encodeName(path).toStdString(), bytes); }

int BluePixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      n += qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60;
    }
  return n;
}

int DarkPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 100;
  return n;
}

// Hears of the wait and keeps the longest pause between two reports.
class WaitWatch : public WorkProgress {
 public:
  bool Advance(std::uint64_t, std::uint64_t) override {
    const auto now = std::chrono::steady_clock::now();
    if (reports_++ > 0) longest_ = std::max(longest_, now - last_);
    last_ = now;
    return true;
  }
  int Reports() const { return reports_; }
  qint64 LongestPauseMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(longest_).count();
  }

 private:
  int reports_ = 0;
  std::chrono::steady_clock::time_point last_;
  std::chrono::steady_clock::duration longest_{};
};

// Stops the wait at its first report.
class StopAtOnce : public WorkProgress {
 public:
  bool Advance(std::uint64_t, std::uint64_t) override { return false; }
};

}  // namespace

class MetafileDrawingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // A picture that would show blue if anything drew it, and a FIFO nobody writes.
    QImage blue(60, 40, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(dir->filePath("blue.png")));
    QCOMPARE(::mkfifo(QFile::encodeName(dir->filePath("fifo.png")).constData(), 0600), 0);
  }
  void cleanup() { dir.reset(); }

  void injectedTextDrawsNothingButText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("markup");
    const QString shape = R"(<rect x="0" y="0" width="60" height="40" fill="#0000FF"/>)";
    const QString image = R"(<image x="0" y="0" width="60" height="40" xlink:href="%1"/>)";
    // {dir} stands for the test's folder, made only when the row runs.
    const QString local = image.arg("{dir}/blue.png"), fifo = image.arg("{dir}/fifo.png");
    for (const QString& kind : {QString("emf"), QString("wmf")}) {
      QTest::newRow(qPrintable(kind + " shape")) << "shape." + kind << shape;
      QTest::newRow(qPrintable(kind + " local picture")) << "local." + kind << local;
      QTest::newRow(qPrintable(kind + " FIFO")) << "fifo." + kind << fifo;
    }
  }
  void injectedTextDrawsNothingButText() {
    QFETCH(QString, name);
    QFETCH(QString, markup);
    markup.replace("{dir}", dir->path());
    // Each converter's way of ending a text element, then markup of its own, then a new text.
    const bool enhanced = name.endsWith(".emf");
    const std::string text =
        enhanced ? ("A]]></text>" + markup + "<text><![CDATA[").toStdString() : ("A</text>" + markup + "<text>").toStdString();
    const std::string file = enhanced ? Emf({EmfText(2, 20, text)}) : Wmf({WmfText(2, 20, text)});
    const QString path = dir->filePath(name);
    Write(path, file);
    const test::ProcessorClock work;
    const QImage picture = LoadPicture(path);
    QVERIFY2(work.ElapsedMs() < 2000, qPrintable(QString::number(work.ElapsedMs())));
    QCOMPARE(BluePixels(picture), 0);
    QVERIFY(DarkPixels(picture) > 20);  // the text itself is drawn
  }

  // A text longer than the picture is wide draws the same pixels as any other text that begins
  // alike, whatever its length: the 126-byte one is the reference for the longer ones.
  void longWindowsTextsDrawAsTheirBeginning_data() {
    QTest::addColumn<int>("bytes");
    for (const int bytes : {127, 128, 1000}) QTest::newRow(qPrintable(QString::number(bytes) + " bytes")) << bytes;
  }
  void longWindowsTextsDrawAsTheirBeginning() {
    QFETCH(int, bytes);
    auto drawn = [this](int length) {
      std::string text;
      for (int i = 0; i < length; ++i) text += char('a' + i % 26);
      const QString path = dir->filePath(QString("text-%1.wmf").arg(length));
      Write(path, Wmf({WmfText(2, 20, text)}));
      return LoadPicture(path);
    };
    const QImage reference = drawn(126);
    QVERIFY(DarkPixels(reference) > 20);
    QCOMPARE(drawn(bytes), reference);
  }

  void largeDrawingsEndWithinTheLimitWhileTheWaitIsReported_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::string>("file");
    QTest::newRow("10,000 EMF rectangles") << "many.emf" << EmfRectangles(10000);
    QTest::newRow("1,000 WMF rectangles") << "many.wmf" << WmfRectangles(1000);
  }
  void largeDrawingsEndWithinTheLimitWhileTheWaitIsReported() {
    QFETCH(QString, name);
    QFETCH(std::string, file);
    const QString path = dir->filePath(name);
    Write(path, file);
    WaitWatch watch;
    QElapsedTimer clock;
    clock.start();
    const test::ProcessorClock work;
    QString outcome = "drawn";
    try {
      const QImage picture = LoadPicture(path, &watch);
      QCOMPARE(picture.pixel(picture.width() / 2, picture.height() / 2), qRgb(255, 0, 0));
    } catch (const Error& e) {
      outcome = e.what();  // a drawing beyond the helper's limits
    }
    QVERIFY2(outcome == "drawn" || outcome == "Metafile is not valid", qPrintable(outcome));
    // The helper is stopped at its own limits; only a hang would take much longer.
    QVERIFY2(work.ElapsedMs() < metafile_helper::kCpuSeconds * 1000 + 1000, qPrintable(QString::number(work.ElapsedMs())));
    QVERIFY2(clock.elapsed() < test::kHangMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(watch.Reports() >= 1);
    // Reported every few hundredths of a second; a busy machine may stretch that, never to seconds.
    QVERIFY2(watch.LongestPauseMs() < 3000, qPrintable(QString::number(watch.LongestPauseMs())));
  }

  void stoppingTheWaitCancels() {
    const QString path = dir->filePath("many.emf");
    Write(path, EmfRectangles(10000));
    StopAtOnce stop;
    QElapsedTimer clock;
    clock.start();
    const test::ProcessorClock work;
    QVERIFY_THROWS_EXCEPTION(WorkCancelled, LoadPicture(path, &stop));
    // Stopped at once: far less than drawing the rectangles costs, and no wait for the helper's limit.
    QVERIFY2(work.ElapsedMs() < 1000, qPrintable(QString::number(work.ElapsedMs())));
    QVERIFY2(clock.elapsed() < metafile_helper::kWallMilliseconds, qPrintable(QString::number(clock.elapsed())));
  }

 private:
  std::unique_ptr<QTemporaryDir> dir;
};

QTEST_MAIN(MetafileDrawingTest)
#include "MetafileDrawingTest.moc"
