// SPDX-License-Identifier: GPL-2.0-or-later
// The legend of several curves: every curve's name in black, in the drawing's text as in the
// picture's, and a name too long for the box cut with "…" inside the pane.
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cstring>
#include <regex>

#include "engine/DiagramSvg.h"
#include "engine/Parameters.h"
#include "engine/Pipeline.h"
#include "plot/CurveLegend.h"
#include "plot/CurvePlot.h"
#include "plot/Mapping.h"
#include "plot/QImageSurface.h"
#include "plot/QtTextMeasure.h"
#include "tests/support/RecordFiles.h"

using namespace veltrana;

namespace {

constexpr int kW = 585, kH = 321;

using Names = std::vector<std::string>;

// A file of `curves` flat curves over -2..2.
std::string CurvesFile(const QTemporaryDir& dir, int curves) {
  std::vector<long double> values{-2, 2, 1, static_cast<long double>(curves - 1)};
  for (int c = 0; c < curves; ++c)
    for (int i = 0; i < 10; ++i) values.push_back(i % 2 == 0 ? i / 2 - 2 : 0.1L * c);
  return test::WriteRecords(dir.filePath(QString("c%1.rlt").arg(curves)).toStdString(), values);
}

struct SvgText {
  std::string Fill, Text;
};

std::string Unescape(std::string s) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities)
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += std::strlen(to))
      s.replace(at, std::strlen(from), to);
  return s;
}

// Every <text> element of the drawing, in order.
std::vector<SvgText> TextsOf(const std::string& svg) {
  static const std::regex element("<text [^>]*fill=\"([^\"]*)\"[^>]*>([^<]*)</text>");
  std::vector<SvgText> texts;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it)
    texts.push_back({(*it)[1].str(), Unescape((*it)[2].str())});
  return texts;
}

WorkingParameters Started() {
  WorkingParameters p = StartedParameters();
  p.ThePanes = ComputePanes(kW, kH);
  return p;
}

// The curves of an opened file, named as render's --legend names them.
CurveDiagram Named(const Names& names) {
  CurveDiagram d;
  for (const std::string& name : names) {
    DiagramCurve c;
    c.Source = CurveSource::FileColumn;
    c.Column = static_cast<int>(d.Curves.size());
    c.Name = name;
    d.Curves.push_back(c);
  }
  return d;
}

bool IsWhite(QRgb p) { return (p & 0xFFFFFFu) == 0xFFFFFFu; }

}  // namespace

Q_DECLARE_METATYPE(Names)

class LegendTest : public QObject {
  Q_OBJECT

 private slots:
  void everyNameInBlackInDrawingAndPicture_data() {
    QTest::addColumn<int>("curves");
    QTest::addColumn<Names>("names");
    QTest::addColumn<Names>("shown");
    QTest::newRow("default names") << 3 << Names{} << Names{"Curve 1", "Curve 2", "Curve 3"};
    QTest::newRow("a name each") << 3 << Names{"rising", "flat", "falling"} << Names{"rising", "flat", "falling"};
    QTest::newRow("fewer names than curves")
        << 4 << Names{"first", "", "third"} << Names{"first", "Curve 2", "third", "Curve 4"};
    QTest::newRow("ten curves") << 10 << Names{"a", "b", "c", "d", "e", "f", "g", "h", "i", "last"}
                                << Names{"a", "b", "c", "d", "e", "f", "g", "h", "i", "last"};
    QTest::newRow("markup and letters beyond ASCII")
        << 2 << Names{"<y & z>", "\xCE\xA9 = 2\xC2\xB7\xCF\x80"} << Names{"<y & z>", "\xCE\xA9 = 2\xC2\xB7\xCF\x80"};
    QTest::newRow("name of 99 characters") << 2 << Names{std::string(99, 'x'), "y"} << Names{};
    QTest::newRow("name of 100 characters") << 2 << Names{std::string(100, 'x'), "y"} << Names{};
    QTest::newRow("name of 200 characters") << 2 << Names{"y", std::string(200, 'W')} << Names{};
  }

  void everyNameInBlackInDrawingAndPicture() {
    QFETCH(int, curves);
    QFETCH(Names, names);
    QFETCH(Names, shown);
    QTemporaryDir dir;
    const std::string file = CurvesFile(dir, curves);
    const WorkingParameters p = Started();
    const CurveDiagram d = Named(names);
    const std::vector<SvgText> drawn = TextsOf(DrawDiagramSvg(kW, kH, Page::XY, p, file, MeasureTextWithQt, d));
    QImage picture(kW, kH, QImage::Format_RGB32);
    QImageSurface surface(picture);
    SetupCanvas(surface);
    RenderDiagram(surface, Page::XY, file, p, d);
    const auto& painted = surface.Texts();
    QVERIFY(static_cast<int>(drawn.size()) >= curves && static_cast<int>(painted.size()) >= curves);
    // The legend is drawn last: its names are the last texts, one a curve, in order.
    for (int c = 0; c < curves; ++c) {
      const SvgText& text = drawn[drawn.size() - static_cast<std::size_t>(curves - c)];
      const std::string& paintedText = painted[painted.size() - static_cast<std::size_t>(curves - c)].Text;
      QCOMPARE(text.Fill, std::string("#000000"));
      QCOMPARE(text.Text, paintedText);  // the picture shows what the drawing says
      if (!shown.empty()) {
        QCOMPARE(text.Text, shown[static_cast<std::size_t>(c)]);
        continue;
      }
      // A long name: whole when it fits in half the pane, else a start of it and "…".
      const std::string name = LegendName(names, c);
      const std::string ellipsis = "\xE2\x80\xA6";
      if (text.Text == name) {
        QVERIFY(MeasureTextWithQt(surface.Font, name).Width < kW / 2);
        continue;
      }
      QVERIFY(text.Text.size() > ellipsis.size());
      QCOMPARE(text.Text.substr(text.Text.size() - ellipsis.size()), ellipsis);
      const std::string start = text.Text.substr(0, text.Text.size() - ellipsis.size());
      QCOMPARE(name.substr(0, start.size()), start);
      QVERIFY2(start.size() >= 20, text.Text.c_str());  // most of the box still names the curve
      QVERIFY(MeasureTextWithQt(surface.Font, text.Text).Width < kW / 2);
    }
  }

  // A name of 200 wide letters stays inside its box, the box inside the right half of the pane.
  void longNameStaysInsideThePane() {
    QImage picture(kW, kH, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const WorkingParameters p = Started();
    const CurveDiagram d = Named({std::string(200, 'W'), std::string(200, 'm')});
    {
      QImageSurface surface(picture);
      SetupCanvas(surface);
      DrawCurveLegend(surface, p.ThePanes[1], 2, d.Names(), CurveColors);
    }
    // The frame's top line: black from its left corner to the right corner at kW - 5.
    const int top = 4, right = kW - 5;
    QVERIFY(!IsWhite(picture.pixel(right, top)));
    int left = right;
    while (left > 0 && !IsWhite(picture.pixel(left - 1, top))) --left;
    QVERIFY2(left >= kW / 2, QByteArray::number(left));
    int bottom = top + 1;
    while (bottom < kH && IsWhite(picture.pixel(left + 1, bottom))) ++bottom;
    QCOMPARE(bottom, top + 4 + 2 * kLegendLineHeight + 4 - 1);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool inBox = x >= left && x <= right && y >= top && y <= bottom;
        if (!inBox) QVERIFY2(IsWhite(picture.pixel(x, y)), QByteArray::number(x) + ", " + QByteArray::number(y));
      }
    // No letter touches the right side of the frame.
    for (int y = top + 1; y < bottom; ++y) QVERIFY(IsWhite(picture.pixel(right - 1, y)));
  }

  // Names are black and the strokes keep the curve's colour, even for the light ones.
  void strokesInTheCurvesColours() {
    QImage picture(kW, kH, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const std::array<Color, 10> colours = CurveColors;
    {
      QImageSurface surface(picture);
      SetupCanvas(surface);
      DrawCurveLegend(surface, ComputePanes(kW, kH)[1], 10, {}, colours);
    }
    int left = kW - 5;
    while (!IsWhite(picture.pixel(left - 1, 4))) --left;
    for (int c = 0; c < 10; ++c) {
      const int y = 4 + 4 + c * kLegendLineHeight + 6;
      const Color colour = colours[static_cast<std::size_t>(c)];
      const QRgb expected = qRgb(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
      QCOMPARE(picture.pixel(left + 4 + 8, y) & 0xFFFFFFu, expected & 0xFFFFFFu);
      // Every pixel of the name's line is white, black or a grey of black on white.
      for (int yy = y - 6; yy < y - 6 + kLegendLineHeight; ++yy)
        for (int x = left + 4 + 16 + 4; x < kW - 6; ++x) {
          const QRgb px = picture.pixel(x, yy);
          QVERIFY(qRed(px) == qGreen(px) && qGreen(px) == qBlue(px));
        }
    }
  }
};

QTEST_MAIN(LegendTest)
#include "LegendTest.moc"
