// SPDX-License-Identifier: GPL-2.0-or-later
// The diagram's vector drawing and the pictures made from it: the SVG rendered at the picture's
// size covers every pixel the picture draws, larger renderings have their size, text is measured
// as the picture draws it, and exports are written whole or not at all.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <cstdio>
#include <memory>
#include <set>
#include <tuple>

#include "engine/DiagramExport.h"
#include "engine/DiagramSvg.h"
#include "core/Errors.h"
#include "engine/Parameters.h"
#include "engine/Pipeline.h"
#include "engine/SampleRequests.h"
#include "plot/Mapping.h"
#include "plot/QImageSurface.h"
#include "plot/QtTextMeasure.h"

using namespace veltrana;

namespace {

constexpr int kW = 585, kH = 321;

bool IsWhite(QRgb p) { return (p & 0xFFFFFFu) == 0xFFFFFFu; }

struct Diagram {
  QImage picture;
  std::vector<RasterSurface::TextCall> texts;
  FontState font;
  std::string svg;
};

// The picture as the main window draws it and the drawing of the same diagram.
Diagram Draw(Page page, const WorkingParameters& p, const std::string& file) {
  Diagram d{QImage(kW, kH, QImage::Format_RGB32), {}, {}, {}};
  {
    QImageSurface s(d.picture);
    SetupCanvas(s);
    DrawCoordinateSystem(s, page, p);
    PlotSampleFile(s, page, file, p);
    d.texts = s.Texts();
    d.font = s.Font;
  }
  d.svg = DrawDiagramSvg(kW, kH, page, p, file, MeasureTextWithQt);
  return d;
}

struct Coverage {
  int drawn = 0, uncovered = 0, nearOnly = 0;
};

// Whether every pixel the picture draws is drawn in the rendering at `scale`: somewhere in the
// block that pixel becomes. Text, placed by the same font metrics but rendered on its own, may be
// a pixel off: a glyph pixel is covered when the rendering draws within one pixel of its block.
// Labels drawn over each other a pixel apart leave slivers of each, which text rendered on its own
// shows differently: with `overlappingLabels` the pixels of text cells are left out.
Coverage CoverageOf(const Diagram& d, const QImage& rendering, int scale, bool overlappingLabels = false) {
  // Where the picture has text: the cells of its labels.
  QImage textCells(kW, kH, QImage::Format_Mono);
  textCells.fill(0);
  std::set<std::tuple<std::int64_t, std::int64_t, std::string>> seen;  // ticks closer than a pixel repeat
  for (const auto& t : d.texts) {
    if (!seen.insert({t.X, t.Y, t.Text}).second) continue;
    const TextBox box = MeasureTextWithQt(d.font, t.Text);
    for (int y = std::max(static_cast<int>(t.Y), 0); y < std::min(static_cast<int>(t.Y + box.Height), kH); ++y)
      for (int x = std::max(static_cast<int>(t.X), 0); x < std::min(static_cast<int>(t.X + box.Width), kW); ++x)
        textCells.setPixel(x, y, 1);
  }
  const auto drawnIn = [&](int x0, int y0, int x1, int y1) {
    for (int y = std::max(y0, 0); y < std::min(y1, rendering.height()); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, rendering.width()); ++x)
        if (!IsWhite(rendering.pixel(x, y))) return true;
    return false;
  };
  Coverage c;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (IsWhite(d.picture.pixel(x, y))) continue;
      if (overlappingLabels && textCells.pixelIndex(x, y) == 1) continue;
      ++c.drawn;
      if (drawnIn(x * scale, y * scale, (x + 1) * scale, (y + 1) * scale)) continue;
      const bool near = textCells.pixelIndex(x, y) == 1 &&
                        drawnIn((x - 1) * scale, (y - 1) * scale, (x + 2) * scale, (y + 2) * scale);
      near ? ++c.nearOnly : ++c.uncovered;
      if (!near && c.uncovered <= 5) qWarning("uncovered (%d, %d) at scale %d", x, y, scale);
    }
  return c;
}

int warnings = 0;
void CountWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtInfoMsg) return;
  ++warnings;
  std::fprintf(stderr, "%s\n", qPrintable(message));
}

QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class DiagramExportTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    home = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
  }
  void cleanup() {
    QDir::setCurrent(home);
    dir.reset();
  }

  // Every pixel the picture draws is drawn in the rendering too. Text, placed by the same font
  // metrics but rendered on its own, may be a pixel off: a glyph pixel is covered when the
  // rendering draws within one pixel of it.
  void drawingCoversThePicture_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("allSections");
    QTest::newRow("XY") << int(Page::XY) << false;
    QTest::newRow("XYZ") << int(Page::XYZ) << false;
    QTest::newRow("XYZ all sections") << int(Page::XYZ) << true;
  }
  void drawingCoversThePicture() {
    QFETCH(int, page);
    QFETCH(bool, allSections);
    WorkingParameters p = DefaultParameters();
    p.ThePanes = ComputePanes(kW, kH);
    p.AllSections = allSections;
    const std::string file = page == int(Page::XY) ? "FN1001.rlt" : "FN2001.rlt";
    WriteSampleFile(Page(page), file, p);
    const Diagram d = Draw(Page(page), p, file);
    const QImage rendering = RenderDrawing(d.svg, 1);
    QCOMPARE(rendering.size(), d.picture.size());

    QVERIFY(!d.texts.empty());
    const Coverage c = CoverageOf(d, rendering, 1);
    qInfo("%d drawn pixels, %d covered only nearby", c.drawn, c.nearOnly);
    QVERIFY(c.drawn > 1000);
    QCOMPARE(c.uncovered, 0);
  }

  // Dense curves and ticks closer than a pixel: the drawing stays small, the renderer draws all of
  // it (Qt's draws only the first 32767 elements of a longer path, with a warning), and at every
  // scale each pixel the picture draws has drawn pixels where it lands.
  void denseDrawingsStayBoundedAndWhole_data() {
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("linking");
    QTest::addColumn<double>("tickStep");
    QTest::addColumn<bool>("overlappingLabels");
    QTest::newRow("sin 1000x, 100000 samples") << 0.00016 << true << 1.0 << false;
    QTest::newRow("sin 1000x, 16 million samples") << 0.000001 << true << 1.0 << false;
    QTest::newRow("sin 1000x unlinked, a million samples") << 0.000016 << false << 1.0 << false;
    QTest::newRow("ticks 1e-30 apart, one label") << 0.2 << true << 1e-30 << false;
    QTest::newRow("ticks 0.001 apart, labels a pixel apart") << 0.2 << true << 0.001 << true;
  }
  void denseDrawingsStayBoundedAndWhole() {
    QFETCH(double, step);
    QFETCH(bool, linking);
    QFETCH(double, tickStep);
    QFETCH(bool, overlappingLabels);
    WorkingParameters p = DefaultParameters();
    p.ThePanes = ComputePanes(kW, kH);
    p.CurveIndex = 6;  // A sin(B x + C)
    p.CurveCoefficients[0] = Real6(1.0L);
    p.CurveCoefficients[1] = Real6(1000.0L);
    p.SampleX.Del = Real6(static_cast<Extended>(step));
    p.LinkPoints = linking;
    // On the horizontal axis only: 100000 labels a side already take the picture seconds.
    p.AxisX.Del = Real6(static_cast<Extended>(tickStep));
    WriteSampleFile(Page::XY, "FN1001.rlt", p);
    const Diagram d = Draw(Page::XY, p, "FN1001.rlt");
    qInfo("%zu bytes of SVG", d.svg.size());
    QVERIFY(d.svg.size() < 4u << 20);
    for (const int scale : {1, 2, 4}) {
      warnings = 0;
      const QtMessageHandler previous = qInstallMessageHandler(CountWarnings);
      const QImage rendering = RenderDrawing(d.svg, scale);
      qInstallMessageHandler(previous);
      QCOMPARE(warnings, 0);
      const Coverage c = CoverageOf(d, rendering, scale, overlappingLabels);
      QVERIFY(c.drawn > 1000);
      QCOMPARE(c.uncovered, 0);
    }
  }

  // The drawing's numbers do not follow the locale: the bytes are the same with a decimal comma.
  void drawingIsTheSameInEveryLocale() {
    WorkingParameters p = DefaultParameters();
    p.ThePanes = ComputePanes(kW, kH);
    p.AxisX.Del = Real6(0.5L);  // labels with decimals
    WriteSampleFile(Page::XY, "FN1001.rlt", p);
    WriteSampleFile(Page::XYZ, "FN2001.rlt", p);
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    std::string drawings[2];
    for (const int k : {0, 1}) {
      QVERIFY(std::setlocale(LC_ALL, k == 0 ? "C" : "de_DE.UTF-8") != nullptr);
      if (k == 1) QCOMPARE(std::localeconv()->decimal_point, ",");
      drawings[k] = DrawDiagramSvg(kW, kH, Page::XY, p, "FN1001.rlt", MeasureTextWithQt) +
                    DrawDiagramSvg(kW, kH, Page::XYZ, p, "FN2001.rlt", MeasureTextWithQt);
    }
    std::setlocale(LC_ALL, saved.c_str());
    QVERIFY(drawings[0].find(".5\"") != std::string::npos);  // pixel centres and sizes have decimals
    QVERIFY(drawings[0] == drawings[1]);
  }

  void renderingsHaveTheirScale_data() {
    QTest::addColumn<int>("scale");
    QTest::newRow("1") << 1;
    QTest::newRow("3") << 3;
    QTest::newRow("8") << 8;
  }
  void renderingsHaveTheirScale() {
    QFETCH(int, scale);
    WorkingParameters p = DefaultParameters();
    p.ThePanes = ComputePanes(kW, kH);
    WriteSampleFile(Page::XY, "FN1001.rlt", p);
    const QImage image = RenderDrawing(DrawDiagramSvg(kW, kH, Page::XY, p, "FN1001.rlt", MeasureTextWithQt), scale);
    QCOMPARE(image.size(), QSize(kW * scale, kH * scale));
    // The vertical axis at x = 293 runs through the middle of its scaled column.
    QVERIFY(qGray(image.pixel(293 * scale + scale / 2, 100 * scale)) < 64);
    QVERIFY(IsWhite(image.pixel(250 * scale, 100 * scale)));
  }

  // The measure agrees with the cell the picture's surface fills behind a label.
  void textMeasuredAsThePictureDrawsIt_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << "0";
    QTest::newRow("label") << "-2.0";
    QTest::newRow("long") << "123456.75";
  }
  void textMeasuredAsThePictureDrawsIt() {
    QFETCH(QString, text);
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::black);
    QImageSurface s(image);
    SetupCanvas(s);
    s.Brush.Colour = clLime;
    s.TextOut(10, 20, text.toStdString());
    int left = 200, right = -1, top = 60, bottom = -1;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 200; ++x)
        if (image.pixel(x, y) == qRgb(0, 255, 0))
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    const TextBox box = MeasureTextWithQt(s.Font, text.toStdString());
    QCOMPARE(left, 10);
    QCOMPARE(top, 20);
    QCOMPARE(right + 1 - left, box.Width);
    QCOMPARE(bottom + 1 - top, box.Height);
    QVERIFY(box.Ascent > box.Height / 2 && box.Ascent < box.Height);
  }

  // A picture that has no drawing of its own is shown by its pixels, unchanged.
  void pixelsAsSvgShowThePixels() {
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) picture.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
    const QImage back = RenderDrawing(PixelsAsSvg(picture), 1);
    QCOMPARE(back.size(), picture.size());
    QCOMPARE(back, picture);
  }

  // An export that cannot be written leaves the folder as it was and names the fault.
  void failedExportLeavesNothing() {
    QString message;
    try {
      SaveDocument("<svg/>", "missing/x.svg");
    } catch (const Error& e) {
      message = QString::fromStdString(e.what());
    }
    QCOMPARE(message, QStringLiteral("File not found"));
    QVERIFY(!QFile::exists("missing"));
    QVERIFY(QDir().mkdir("sub"));
    message.clear();
    try {
      SavePixels(QImage(4, 4, QImage::Format_RGB32), PictureFormat::Png, "sub");  // a folder
    } catch (const Error& e) {
      message = QString::fromStdString(e.what());
    }
    QCOMPARE(message, QStringLiteral("File access denied"));
    QVERIFY(QFileInfo("sub").isDir());
  }

  // Every PNG comes from the one encoder, at zlib's "fast" levels (2 to 5, the flag in the stream's
  // header), and holds the picture's pixels exactly.
  void pngIsEncodedOnceAtTheChosenLevel() {
    QImage picture(301, 203, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        picture.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (x * x + 3 * y) % 251, ((x ^ y) * 13) & 0xFF));
    SavePixels(picture, PictureFormat::Png, "level.png");
    const QByteArray file = Contents("level.png");
    QCOMPARE(file, EncodePixels(picture, PictureFormat::Png));
    const qsizetype idat = file.indexOf("IDAT");
    QVERIFY(idat > 0);
    const auto flags = static_cast<unsigned char>(file.at(idat + 5));
    QCOMPARE(static_cast<unsigned char>(file.at(idat + 4)) & 0x0F, 8);  // deflate
    QCOMPARE(flags >> 6, 1);
    QCOMPARE(QImage("level.png").convertToFormat(QImage::Format_RGB32), picture);
  }

  void exportsReplaceWhole() {
    SaveDocument("first, longer contents", "x.svg");
    SaveDocument("second", "x.svg");
    QCOMPARE(Contents("x.svg"), QByteArray("second"));
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::red);
    SavePixels(picture, PictureFormat::Png, "p.png");
    SavePixels(picture, PictureFormat::Bmp, "p.bmp");
    QCOMPARE(Contents("p.png").left(8), QByteArray("\x89PNG\r\n\x1a\n"));
    QCOMPARE(Contents("p.bmp").left(2), QByteArray("BM"));
    QCOMPARE(QImage("p.png").convertToFormat(QImage::Format_RGB32), picture);
    QCOMPARE(QImage("p.bmp").convertToFormat(QImage::Format_RGB32), picture);
  }

 private:
  std::unique_ptr<QTemporaryDir> dir;
  QString home;
};

QTEST_MAIN(DiagramExportTest)
#include "DiagramExportTest.moc"
