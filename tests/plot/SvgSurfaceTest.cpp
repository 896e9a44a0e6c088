// SPDX-License-Identifier: GPL-2.0-or-later
// The SVG surface against the raster surface on the same drawing calls: the document read back
// with an XML parser holds one path segment per drawn segment through the same pixel centres, one
// rectangle per pixel, filled rectangle and text cell, and one text per label at the same places.
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "plot/CoordinateSystems.h"
#include "plot/CurvePlot.h"
#include "plot/LevelRegionPlot.h"
#include "plot/Mapping.h"
#include "plot/RasterSurface.h"
#include "plot/SurfacePlot.h"
#include "plot/SvgSurface.h"
#include "tests/support/GridFiles.h"
#include "tests/support/RecordFiles.h"
#include "tests/support/TempFolder.h"

using namespace veltrana;

namespace {

// The comparison is exact on doubles. That works because the expected coordinates are whole
// numbers plus 0.5, which a double holds exactly and which come back unchanged from decimal text
// such as "10.5".
struct Segment {
  double x0, y0, x1, y1;
  QString colour;
  bool operator==(const Segment&) const = default;
};
struct Box {
  double x, y, w, h;
  QString colour;
  bool operator==(const Box&) const = default;
};
// Here y is the text's baseline, not the top of its cell, and size stays a string, so "10.667" is
// compared as written in the attribute, without rounding.
struct Label {
  double x, y;
  QString text, family, size, colour;
  bool operator==(const Label&) const = default;
};
struct Drawing {
  std::vector<Segment> segments;
  std::vector<Box> boxes;
  std::vector<Label> labels;
};

QString Hex(Color c) { return QString::fromStdString(SvgColour(c)); }

// A raster surface that writes down, in the SVG surface's terms, what each call draws.
class ExpectedDrawing : public RasterSurface {
 public:
  // The SVG document opens with a white rectangle over the whole picture that no drawing call asks
  // for, so the expected list has to start with it.
  ExpectedDrawing() : RasterSurface(585, 321) { d.boxes.push_back({0, 0, 585, 321, "#ffffff"}); }
  void LineTo(std::int64_t x, std::int64_t y) override {
    // A line to the pen's own position draws nothing and is not recorded. The start point must be
    // read before the base call below, which moves the pen.
    if (x != PenX() || y != PenY())
      d.segments.push_back({static_cast<double>(PenX()) + 0.5, static_cast<double>(PenY()) + 0.5,
                            static_cast<double>(x) + 0.5, static_cast<double>(y) + 0.5, Hex(Pen.Colour)});
    RasterSurface::LineTo(x, y);
  }
  void SetPixel(std::int64_t x, std::int64_t y, Color c) override {
    // Pixels off the picture are dropped, as the SVG surface drops them; the last valid position
    // is (584, 320).
    if (x >= 0 && y >= 0 && x < Width() && y < Height())
      d.boxes.push_back({double(x), double(y), 1, 1, Hex(c)});
    RasterSurface::SetPixel(x, y, c);
  }
  void FillRect(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) override {
    // Empty and reversed rectangles leave no box. The others are recorded unclipped, so drawings
    // compared through this class must keep their rectangles near the picture, where the SVG
    // surface does not cut them.
    if (l < r && t < b) d.boxes.push_back({double(l), double(t), double(r - l), double(b - t), Hex(Brush.Colour)});
    RasterSurface::FillRect(l, t, r, b);
  }
  // Baseline, family, size and colour are fixed here, so only drawings that keep the matching font
  // can be compared. The size 10.667 is 8 points at 4/3 pixels per point.
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override {
    RasterSurface::TextOut(x, y, text);  // fills the cell through FillRect
    d.labels.push_back({double(x), double(y + 10), QString::fromStdString(text), "Arial", "10.667", "#000000"});
  }
  Drawing d;
};

// Hands every call, with the pen, brush and font of the moment, to both surfaces.
class Both : public Surface {
 public:
  // Only references are kept, so both surfaces must outlive this object. The first one also
  // answers Width, Height and GetPixel, so it should be the one that holds real pixels.
  Both(Surface& a, Surface& b) : a_(a), b_(b) {}
  int Width() const override { return a_.Width(); }
  int Height() const override { return a_.Height(); }
  void MoveTo(std::int64_t x, std::int64_t y) override { Each([&](Surface& s) { s.MoveTo(x, y); }); }
  void LineTo(std::int64_t x, std::int64_t y) override { Each([&](Surface& s) { s.LineTo(x, y); }); }
  void SetPixel(std::int64_t x, std::int64_t y, Color c) override { Each([&](Surface& s) { s.SetPixel(x, y, c); }); }
  Color GetPixel(std::int64_t x, std::int64_t y) const override { return a_.GetPixel(x, y); }
  void FillRect(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) override {
    Each([&](Surface& s) { s.FillRect(l, t, r, b); });
  }
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override {
    Each([&](Surface& s) { s.TextOut(x, y, text); });
  }

 private:
  // Callers set Pen, Brush and Font as plain fields on this object, which triggers no call, so the
  // state is copied just before each drawing call. The copy goes one way: a change that a surface
  // makes to its own state is overwritten at the next call.
  void Each(const std::function<void(Surface&)>& call) {
    for (Surface* s : {&a_, &b_}) {
      s->Pen = Pen, s->Brush = Brush, s->Font = Font;
      call(*s);
    }
  }
  Surface &a_, &b_;
};

// A missing or non-numeric attribute gives 0 and a warning in the test log; the comparison by the
// caller then decides.
double Attr(const QXmlStreamReader& r, const char* name) {
  bool ok = false;
  const double v = r.attributes().value(QLatin1String(name)).toDouble(&ok);
  if (!ok) qWarning("attribute %s is not a number", name);
  return v;
}

// The document's drawing, read with the XML parser; a malformed document fails the test.
Drawing Parse(const std::string& svg, QString* viewBox = nullptr) {
  Drawing d;
  QXmlStreamReader r(QByteArray::fromStdString(svg));
  while (!r.atEnd()) {
    if (r.readNext() != QXmlStreamReader::StartElement) continue;
    const auto a = r.attributes();
    if (r.name() == QLatin1String("svg") && viewBox) {
      *viewBox = a.value("viewBox").toString();
    } else if (r.name() == QLatin1String("rect")) {
      d.boxes.push_back({Attr(r, "x"), Attr(r, "y"), Attr(r, "width"), Attr(r, "height"), a.value("fill").toString()});
    } else if (r.name() == QLatin1String("path")) {
      const QString colour = a.value("stroke").toString();
      // "M x y" and "L x y" commands, the numbers separated by blanks.
      const QString path = a.value("d").toString();
      // The pattern is compiled once and expects exactly one blank between the two numbers of a
      // command.
      static const QRegularExpression command(QStringLiteral("([ML])(-?[0-9.]+) (-?[0-9.]+)"));
      double cx = 0, cy = 0;
      for (const auto& m : command.globalMatch(path)) {
        const double x = m.captured(2).toDouble(), y = m.captured(3).toDouble();
        // Only L yields a segment, from the current point; M just moves. "M1.5 2.5L10.5 2.5L10.5
        // 20.5" gives (1.5, 2.5)-(10.5, 2.5) and then (10.5, 2.5)-(10.5, 20.5).
        if (m.captured(1) == QLatin1String("L")) d.segments.push_back({cx, cy, x, y, colour});
        cx = x, cy = y;
      }
    } else if (r.name() == QLatin1String("text")) {
      Label l{Attr(r, "x"), Attr(r, "y"), {}, a.value("font-family").toString(), a.value("font-size").toString(),
              a.value("fill").toString()};
      // Reading the text moves the reader on to the closing tag, so the attributes have to be
      // taken before this line.
      l.text = r.readElementText();
      d.labels.push_back(l);
    }
  }
  if (r.hasError()) qWarning("%s", qPrintable(r.errorString()));
  // After a parse error even the background box is missing from the result, so the callers' size
  // checks cannot pass on a half-read document.
  return r.hasError() ? Drawing{} : d;
}

constexpr Pane kWhole{0, 0, 585, 321};
AxisRange Axis(long double min, long double max, long double del) { return {Real6(min), Real6(max), Real6(del)}; }

}  // namespace

class SvgSurfaceTest : public QObject {
  Q_OBJECT

 private slots:
  // The numbers select the branch of the switch in the slot below; 3 falls to its default.
  void sameCallsSameDrawing_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("curves on 2-D axes") << 0;
    QTest::newRow("surface on 3-D axes") << 1;
    QTest::newRow("level region") << 2;
    QTest::newRow("primitives") << 3;
  }
  void sameCallsSameDrawing() {
    QFETCH(int, which);
    test::TempFolder dir;
    ExpectedDrawing raster;
    SvgSurface svg(585, 321);
    Both s(raster, svg);
    SetupCanvas(s);
    ClearImage(s);
    const AxisRange x = Axis(-3, 3, 1), y = Axis(-3, 3, 1), z = Axis(-6, 6, 2);
    const test::Grid grid{-2, 2, 0.25L, -2, 2, 0.25L};
    // This is a saddle with values from -4 at (0, 2) to 4 at (2, 0). They stay inside the z axis,
    // and the level 0.5 separates samples that are filled from samples that are not.
    const auto bowl = [](int, int, long double u, long double v) { return u * u - v * v; };
    switch (which) {
      case 0: {
        DrawAxes2D(s, kWhole, x, y, clBlack);
        // Two curves, x^2/2 and sin x, sampled at -2.5, -2.25, ..., 2.5.
        std::vector<long double> records{-2.5L, 2.5L, 0.25L, 2};
        // The 21 steps must agree with the header: (2.5 + 2.5) / 0.25 + 1 = 21 abscissas, each
        // followed by one value per curve.
        for (int k = 0; k <= 20; ++k) {
          const long double u = -2.5L + 0.25L * k;
          records.push_back(u * u / 2);
          records.push_back(std::sin(u));
        }
        PlotCurves(s, kWhole, test::WriteRecords(dir.File("c.rlt"), records), x, y, true, CurveColors);
        break;
      }
      case 1:
        DrawAxes3D(s, kWhole, x, y, z, clBlack);
        PlotSurface(s, kWhole, test::WriteGrid(dir.File("s.rlt"), grid, bowl), x, y, z, clRed);
        break;
      case 2:
        DrawAxes2D(s, kWhole, x, y, clBlack);
        PlotLevelRegion(s, kWhole, test::WriteGrid(dir.File("l.rlt"), grid, bowl), x, y, 0.5L, clSilver);
        break;
      default:
        s.Pen.Colour = clGreen;
        s.MoveTo(10, 10);
        s.SetPixel(10, 10, clGreen);
        s.LineTo(10, 10);  // nothing: the end pixel is left out
        s.LineTo(40, 25);
        s.LineTo(40, 60);
        // The colour changes in mid-line while the pen stays at (40, 60), so the blue segment has
        // to start there in a path of its own.
        s.Pen.Colour = clBlue;
        s.LineTo(5, 60);
        s.MoveTo(100, 100);
        s.LineTo(90, 130);
        s.Brush.Colour = clSilver;
        s.FillRect(200, 50, 220, 58);
        s.FillRect(300, 50, 300, 58);  // empty
        // With a clear brush the label is expected without a box; the solid brush is set again so
        // that the next label has one.
        s.Brush.Style = BrushStyle::Clear;
        s.TextOut(250, 200, "no cell");
        s.Brush.Style = BrushStyle::Solid;
        s.TextOut(250, 220, "1.5");
    }
    QString viewBox;
    const Drawing got = Parse(svg.Document(), &viewBox);
    const Drawing& want = raster.d;
    QCOMPARE(viewBox, QStringLiteral("0 0 585 321"));
    // Two empty drawings would compare equal, so each case has to draw at least one line.
    QVERIFY(!want.segments.empty());
    // The sizes come first because QCOMPARE prints both counts, while the QVERIFY comparisons
    // further down report only true or false. Those also require the same order of drawing.
    QCOMPARE(got.segments.size(), want.segments.size());
    QCOMPARE(got.boxes.size(), want.boxes.size());
    QCOMPARE(got.labels.size(), want.labels.size());
    QVERIFY(got.segments == want.segments);
    QVERIFY(got.boxes == want.boxes);
    QVERIFY(got.labels == want.labels);
  }

  // A sine whose vertical range cuts off its crests: in the SVG drawing, too, the curve runs up to
  // the top edge and starts again there, with no segment along the edge across the crest.
  void cutOffCrestDrawsNoChordAlongTheEdge() {
    test::TempFolder dir;
    std::vector<long double> records{-3, 3, 0.01L, 0};
    for (int k = 0; k <= 601; ++k) records.push_back(2.9L * std::sin(-3 + 0.01L * k));
    const AxisRange x = Axis(-3, 3, 1), y = Axis(-1, 2, 1);
    SvgSurface svg(585, 321);
    SetupCanvas(svg);
    PlotCurves(svg, kWhole, test::WriteRecords(dir.File("crest.rlt"), records), x, y, true, CurveColors);
    const Mapping2D m = ComputeMapping2D(kWhole, x, y, AxisMargin);
    const double top = static_cast<double>(m.OriginY - Round(m.ScaleY * 2.0L)) + 0.5;
    const double crestLeft = static_cast<double>(m.OriginX + Round(m.ScaleX * 0.7610L)) + 0.5;
    const double crestRight = static_cast<double>(m.OriginX + Round(m.ScaleX * 2.3806L)) + 0.5;
    const Drawing d = Parse(svg.Document());
    QVERIFY(d.segments.size() > 100);
    int reachingTheEdge = 0;
    for (const Segment& g : d.segments) {
      QVERIFY(g.y0 >= top && g.y1 >= top);
      // No segment spans the crest: none starts left of it and ends right of it, or the other way.
      QVERIFY(!(std::min(g.x0, g.x1) < crestLeft + 2 && std::max(g.x0, g.x1) > crestRight - 2));
      if (g.y0 == top || g.y1 == top) ++reachingTheEdge;
    }
    QVERIFY(reachingTheEdge >= 2);
  }

  // Markup characters, control characters and malformed UTF-8 still give a well-formed document;
  // the text reads back as written, with U+FFFD for what XML cannot hold.
  void textIsEscaped_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<QString>("family");
    QTest::newRow("markup") << QByteArray("a<b>&c\"d'e") << QStringLiteral("a<b>&c\"d'e") << "Arial";
    QTest::newRow("entities look-alike") << QByteArray("&amp; ]]>") << QStringLiteral("&amp; ]]>") << "Arial";
    QTest::newRow("white space kept") << QByteArray("  a\tb\nc  ") << QStringLiteral("  a\tb\nc  ") << "Arial";
    // The literal is split because a hex escape takes every hex digit that follows, and "\x01b"
    // would be read as one escape.
    QTest::newRow("control characters") << QByteArray("a\x01" "b\x1f") << QString::fromUtf8("a\uFFFDb\uFFFD")
                                        << "Arial";
    // Each byte that fits no valid sequence becomes one U+FFFD: C3 lacks its continuation byte, ED
    // A0 80 would encode a surrogate, and F8 cannot start a sequence, which makes five.
    QTest::newRow("malformed UTF-8") << QByteArray("x\xC3(\xED\xA0\x80\xF8y")
                                     << QString::fromUtf8("x\uFFFD(\uFFFD\uFFFD\uFFFD\uFFFDy") << "Arial";
    // U+FFFE and U+FFFF are well-formed UTF-8 but not XML characters, so each is replaced once as
    // a character, not once per byte.
    QTest::newRow("non-characters") << QByteArray("\xEF\xBF\xBE\xEF\xBF\xBF") << QString::fromUtf8("\uFFFD\uFFFD")
                                    << "Arial";
    // Sequences of two, three and four bytes pass unchanged. The family name carries quotes and
    // markup to test escaping inside an attribute.
    QTest::newRow("letters kept") << QByteArray("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80")
                                  << QString::fromUtf8("\u00E9\u20AC\U0001F600") << "Sans \"<&>\"";
  }
  void textIsEscaped() {
    QFETCH(QByteArray, text);
    QFETCH(QString, readBack);
    QFETCH(QString, family);
    SvgSurface s(100, 50);
    s.Font.Name = family.toStdString();
    s.TextOut(5, 5, text.toStdString());
    const Drawing d = Parse(s.Document());
    // QCOMPARE leaves the function on failure, so labels[0] is not reached when the list is empty.
    QCOMPARE(d.labels.size(), std::size_t{1});
    QCOMPARE(d.labels[0].text, readBack);
    QCOMPARE(d.labels[0].family, family);
  }

  // Far-away coordinates are clipped to just around the picture: the visible part stays where the
  // line runs, and nothing outside it is written.
  void farCoordinatesAreClipped() {
    SvgSurface s(585, 321);
    s.Pen.Colour = clRed;
    s.MoveTo(-1000000000000LL, 100);
    s.LineTo(1000000000000LL, 100);
    // The extent of this line is 2^64 - 1 in each direction, more than int64_t can hold, so it
    // tests the clipping arithmetic at its limit.
    s.MoveTo(INT64_MIN, INT64_MIN);
    s.LineTo(INT64_MAX, INT64_MAX);  // through the picture's corner only
    s.MoveTo(5000, 5000);
    s.LineTo(6000, -5000);  // wholly outside
    // Both pixels lie one column outside the valid range 0 to 584.
    s.SetPixel(-1, 5, clRed);
    s.SetPixel(585, 5, clRed);
    s.FillRect(INT64_MIN, 300, INT64_MAX, 310);
    s.TextOut(INT64_MAX, 5, "far");
    s.TextOut(-100000, 5, "left");
    const Drawing d = Parse(s.Document());
    QCOMPARE(d.segments.size(), std::size_t{2});
    const Segment& h = d.segments[0];
    QCOMPARE(h.y0, 100.5);
    QCOMPARE(h.y1, 100.5);
    QVERIFY(h.x0 >= -2 && h.x0 <= 0);
    QVERIFY(h.x1 >= 585 && h.x1 <= 587);
    const Segment& diagonal = d.segments[1];
    QVERIFY(diagonal.x0 >= -2 && diagonal.x1 <= 587 && diagonal.y0 >= -2 && diagonal.y1 <= 323);
    QCOMPARE(d.boxes.size(), std::size_t{2});  // the background and the band
    // The band is cut to two pixels beyond each side: from -2 to 587, hence 589 wide. Its height
    // of 10 needs no clipping.
    QVERIFY((d.boxes[1] == Box{-2, 300, 589, 10, "#ffffff"}));
    QCOMPARE(d.labels.size(), std::size_t{0});
  }

  // The measure sets the text cell and the baseline; a clear brush draws no cell.
  void measuredTextCell() {
    // For "abc" at size 12 the measure gives a cell 3 * 7 = 21 wide and 17 high with the baseline
    // 14 below its top, so the text at y = 30 stands on 44.
    SvgSurface s(200, 100, [](const FontState& f, const std::string& t) {
      return TextBox{static_cast<int>(t.size()) * 7, f.Size + 5, f.Size + 2};
    });
    s.Font.Size = 12;
    s.Brush.Colour = clAqua;
    s.TextOut(20, 30, "abc");
    const Drawing d = Parse(s.Document());
    QCOMPARE(d.boxes.size(), std::size_t{2});
    QVERIFY((d.boxes[1] == Box{20, 30, 21, 17, "#00ffff"}));
    QCOMPARE(d.labels.size(), std::size_t{1});
    QCOMPARE(d.labels[0].y, 44.0);
    // 12 points are 16 pixels at 4/3 pixels per point.
    QCOMPARE(d.labels[0].size, QStringLiteral("16"));
  }
};

// The tests need no window system, so the main function creates no GUI application. The moc output
// is included after it because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(SvgSurfaceTest)
#include "SvgSurfaceTest.moc"
