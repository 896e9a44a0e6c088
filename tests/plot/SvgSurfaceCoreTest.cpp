// SPDX-License-Identifier: GPL-2.0-or-later
// The SVG surface without the toolkit (and so under the sanitizers): extreme coordinates and texts
// keep the document within the picture's neighbourhood, and its numbers are those of pixel centres.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "plot/SvgSurface.h"
#include "plot/SvgSurfaceMerge.h"
#include "plot/XmlText.h"

namespace veltrana {
namespace {

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SvgSurfaceCoreTest, ExtremeCoordinatesStayNearThePicture) {
  SvgSurface s(585, 321);
  const std::int64_t ends[] = {INT64_MIN, -1000000, -1, 0, 584, 585, 1000000, INT64_MAX};
  for (const auto x0 : ends)
    for (const auto y0 : ends)
      for (const auto x1 : ends)
        for (const auto y1 : ends) {
          s.MoveTo(x0, y0);
          s.LineTo(x1, y1);
          s.FillRect(x0, y0, x1, y1);
          s.TextOut(x0, y0, "t");
        }
  const std::string doc = s.Document();
  // No number of more than four digits (colours aside): everything lies within a few pixels.
  bool longNumber = false;
  int digits = 0;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    if (doc[i] == '#') i += 6;
    digits = (doc[i] >= '0' && doc[i] <= '9') ? digits + 1 : 0;
    longNumber |= digits > 4;
  }
  EXPECT_FALSE(longNumber);
  // Nor is any segment clipped down to a point, which a square cap would still show.
  EXPECT_EQ(Count(doc, "M0 0L0 0\""), 0u);
  EXPECT_EQ(doc.substr(doc.size() - 7), "</svg>\n");
  EXPECT_GT(Count(doc, "<path"), 0u);
  EXPECT_EQ(Count(doc, "<text"), Count(doc, "</text>"));
}

TEST(SvgSurfaceCoreTest, SegmentsJoinIntoOnePathPerColour) {
  SvgSurface s(100, 100);
  s.Pen.Colour = clRed;
  s.MoveTo(1, 2);
  s.LineTo(10, 2);
  s.LineTo(10, 20);
  s.MoveTo(50, 50);
  s.LineTo(60, 60);
  s.Pen.Colour = clBlue;
  s.LineTo(70, 60);
  const std::string doc = s.Document();
  EXPECT_NE(doc.find("<path stroke=\"#ff0000\" stroke-width=\"1\" d=\"M1.5 2.5L10.5 2.5L10.5 20.5M50.5 50.5L60.5 60.5\"/>"),
            std::string::npos)
      << doc;
  EXPECT_NE(doc.find("<path stroke=\"#0000ff\" stroke-width=\"1\" d=\"M60.5 60.5L70.5 60.5\"/>"), std::string::npos);
}

// No path is longer than a renderer draws whole; the line goes on in the next one.
TEST(SvgSurfaceCoreTest, LongLinesGoOnInTheNextPath) {
  SvgSurface s(600, 300);
  s.MoveTo(0, 0);
  for (int k = 1; k <= 20000; ++k) s.LineTo(k % 600, (k * 7) % 300);
  const std::string doc = s.Document();
  EXPECT_EQ(Count(doc, "<path"), 3u);
  for (std::size_t at = doc.find("<path"); at != std::string::npos; at = doc.find("<path", at + 1)) {
    const std::string d = doc.substr(at, doc.find("/>", at) - at);
    EXPECT_LE(Count(d, "L") + Count(d, "M"), 8192u);
  }
  EXPECT_EQ(Count(doc, "L") - Count(doc.substr(0, doc.find("<path")), "L"), 20000u);
}

// The document of a drawing merged as the picture's pixels allow.
std::string Merged(const std::function<void(Surface&)>& draw) {
  SvgSurface svg(585, 321);
  MergingSurface s(svg, FixedCellMeasure);
  draw(s);
  s.Finish();
  return svg.Document();
}

TEST(MergingSurfaceTest, ManyPointsInOneColumnBecomeOneSpan) {
  const std::string doc = Merged([](Surface& s) {
    s.Pen.Colour = clRed;
    s.MoveTo(10, 100);
    for (int k = 0; k < 100000; ++k) s.LineTo(11 + k / 1000, 100 + (k * 37) % 61 - 30);
  });
  // Into each of the 100 columns, along its span, and out where the line leaves: at most four
  // points a column. Column 11 is entered at 70, spans 70 to 130 and is left at 128.
  EXPECT_LE(Count(doc, "L"), 400u);
  EXPECT_NE(doc.find("M10.5 100.5L11.5 70.5L11.5 130.5L11.5 128.5L12.5 104.5"), std::string::npos)
      << doc.substr(0, 800);
}

TEST(MergingSurfaceTest, TicksOnOnePixelDrawOneTickAndLabel) {
  const std::string doc = Merged([](Surface& s) {
    s.MoveTo(0, 160);
    s.LineTo(584, 160);
    for (int k = 0; k < 100000; ++k) {
      s.MoveTo(300, 160);
      s.LineTo(300, 165);
      s.TextOut(290, 166, "0.00");
      s.MoveTo(293, 200);
      s.LineTo(288, 200);  // under the next label's cell
      s.TextOut(263, 194, "-0.00");
    }
  });
  EXPECT_EQ(Count(doc, "<text"), 2u);
  EXPECT_LE(Count(doc, "<path"), 4u);
  EXPECT_LT(doc.size(), 2000u);
}

TEST(MergingSurfaceTest, PixelsSetAgainAreOneRunOfPixels) {
  const std::string doc = Merged([](Surface& s) {
    for (int k = 0; k < 100000; ++k) {
      s.MoveTo(k % 50, 7);
      s.SetPixel(k % 50 + 100, 7, clBlue);
    }
    s.SetPixel(5, 9, clBlue);
  });
  EXPECT_NE(doc.find("<path fill=\"#0000ff\" d=\"M100 7h50v1h-50zM5 9h1v1h-1z\"/>"), std::string::npos) << doc;
}

// What a later opaque cell covers whole is left out, whatever was drawn between.
TEST(MergingSurfaceTest, WhatALaterCellCoversIsLeftOut) {
  const std::string doc = Merged([](Surface& s) {
    s.TextOut(100, 100, "12");
    s.MoveTo(0, 50);
    s.LineTo(300, 50);
    s.TextOut(100, 100, "12.5");
    s.Brush.Style = BrushStyle::Clear;
    s.TextOut(10, 10, "a");
    s.TextOut(10, 10, "a");  // blended twice without a cell: kept
  });
  EXPECT_EQ(Count(doc, ">12<"), 0u);
  EXPECT_EQ(Count(doc, ">12.5<"), 1u);
  EXPECT_EQ(Count(doc, ">a<"), 2u);
  EXPECT_EQ(Count(doc, "<path"), 1u);
}

TEST(XmlTextTest, EscapesAndReplaces) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain 1.0", "plain 1.0"},
      {"<&>\"'", "&lt;&amp;&gt;&quot;&apos;"},
      {"a\tb\nc\rd", "a&#9;b&#10;c&#13;d"},
      {std::string("\0x", 2), "\xEF\xBF\xBDx"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},          // overlong
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // beyond U+10FFFF
      {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},          // cut short
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeXml(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace veltrana
