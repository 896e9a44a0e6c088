// SPDX-License-Identifier: GPL-2.0-or-later
// The SVG surface without the toolkit (and so under the sanitizers): extreme coordinates and texts
// keep the document within the picture's neighbourhood, and its numbers are those of pixel centres.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "plot/SvgSurface.h"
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
