// SPDX-License-Identifier: GPL-2.0-or-later
// The diagram's vector drawing and the pictures made from it: the SVG rendered at the picture's
// size covers every pixel the picture draws, larger renderings have their size, text is measured
// as the picture draws it, and exports are written whole or not at all.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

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

    // Where the picture has text: the cells of its labels.
    QImage textCells(kW, kH, QImage::Format_Mono);
    textCells.fill(0);
    QVERIFY(!d.texts.empty());
    for (const auto& t : d.texts) {
      const TextBox box = MeasureTextWithQt(d.font, t.Text);
      for (int y = std::max(static_cast<int>(t.Y), 0); y < std::min(static_cast<int>(t.Y + box.Height), kH); ++y)
        for (int x = std::max(static_cast<int>(t.X), 0); x < std::min(static_cast<int>(t.X + box.Width), kW); ++x) textCells.setPixel(x, y, 1);
    }
    int drawn = 0, uncovered = 0, nearOnly = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (IsWhite(d.picture.pixel(x, y))) continue;
        ++drawn;
        if (!IsWhite(rendering.pixel(x, y))) continue;
        bool near = false;
        if (textCells.pixelIndex(x, y) == 1)
          for (int dy = -1; dy <= 1 && !near; ++dy)
            for (int dx = -1; dx <= 1 && !near; ++dx)
              near = rendering.valid(x + dx, y + dy) && !IsWhite(rendering.pixel(x + dx, y + dy));
        near ? ++nearOnly : ++uncovered;
        if (!near && uncovered <= 5) qWarning("uncovered (%d, %d)", x, y);
      }
    qInfo("%d drawn pixels, %d covered only nearby", drawn, nearOnly);
    QVERIFY(drawn > 1000);
    QCOMPARE(uncovered, 0);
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
