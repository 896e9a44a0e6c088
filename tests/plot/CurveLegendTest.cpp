// SPDX-License-Identifier: GPL-2.0-or-later
// Where the legend cuts a name: the longest start that fits with "…" after it, found on a surface
// without glyphs, where a character takes six pixels, against every start tried in turn.
#include "plot/CurveLegend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plot/CurvePlot.h"
#include "plot/DataMarkers.h"
#include "plot/Mapping.h"
#include "plot/RasterSurface.h"

namespace veltrana {
namespace {

const std::string kEllipsis = "\xE2\x80\xA6";

// The starts of the name on character boundaries, longest first; the first whose cut fits.
std::string LongestFittingStart(const Surface& s, const std::string& name, std::int64_t room) {
  if (LegendTextWidth(s, name) <= room) return name;
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < name.size(); ++i)
    if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) ends.push_back(i);
  for (std::size_t k = ends.size(); k-- > 0;) {
    const std::string cut = name.substr(0, ends[k]) + kEllipsis;
    if (LegendTextWidth(s, cut) <= room) return cut;
  }
  return kEllipsis;
}

TEST(CurveLegendTest, ANameIsCutAtTheLastCharacterThatFits) {
  RasterSurface s(585, 321);
  const struct {
    const char* name;
    std::string text;
    std::int64_t room;
    std::string shown;
  } cases[] = {
      {"fits exactly", "abcdefghij", 60, "abcdefghij"},
      {"a pixel short", "abcdefghij", 59, "abcdefgh" + kEllipsis},
      {"room for the ellipsis and eight", "abcdefghij", 54, "abcdefgh" + kEllipsis},
      {"one pixel less", "abcdefghij", 53, "abcdefg" + kEllipsis},
      {"letters of two bytes", "\xCE\xA9\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4", 29, "\xCE\xA9\xCE\xB1\xCE\xB2" + kEllipsis},
      {"room for the ellipsis alone", "abc", 11, kEllipsis},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitLegendName(s, c.text, c.room), c.shown) << c.name;
    EXPECT_EQ(FitLegendName(s, c.text, c.room), LongestFittingStart(s, c.text, c.room)) << c.name;
  }
  // Every room up to the whole name, for a name of every length.
  for (int length = 1; length <= 30; ++length) {
    std::string name;
    for (int i = 0; i < length; ++i) name += static_cast<char>('a' + i % 26);
    for (std::int64_t room = 6; room <= 6 * length + 6; ++room)
      ASSERT_EQ(FitLegendName(s, name, room), LongestFittingStart(s, name, room)) << length << " in " << room;
  }
}

// In the legend of the whole picture the box keeps to half its width: 292 pixels less 28 of frame
// and stroke leave 264 for a name, 44 characters. A name of 44 is shown whole, one of 45 as its
// first 43 and "…".
TEST(CurveLegendTest, TheLegendCutsAtHalfThePane) {
  for (const int length : {44, 45}) {
    RasterSurface s(585, 321);
    SetupCanvas(s);
    const std::vector<std::string> names{std::string(static_cast<std::size_t>(length), 'x'), "y"};
    DrawCurveLegend(s, Pane{0, 0, 585, 321}, 2, names, CurveColors);
    ASSERT_EQ(s.Texts().size(), 2u);
    EXPECT_EQ(s.Texts()[0].Text, length == 44 ? names[0] : std::string(43, 'x') + kEllipsis) << length;
    EXPECT_EQ(s.Texts()[1].Text, "y");
  }
}


// The pixels of one colour in the picture, and the box around them.
struct Blot {
  int Count = 0;
  std::int64_t Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
};
Blot BlotOf(const RasterSurface& s, Color c, std::int64_t width, std::int64_t height) {
  Blot b;
  for (std::int64_t y = 0; y < height; ++y)
    for (std::int64_t x = 0; x < width; ++x) {
      if (s.GetPixel(x, y) != c) continue;
      ++b.Count;
      b.Left = std::min(b.Left, x);
      b.Right = std::max(b.Right, x);
      b.Top = std::min(b.Top, y);
      b.Bottom = std::max(b.Bottom, y);
    }
  return b;
}

// A data set's line shows the points' marker, a 5x5 square outline, on the middle of where a
// curve's two-pixel stroke is; a curve's line keeps its stroke.
TEST(CurveLegendTest, ADataSetsLineShowsItsMarker) {
  RasterSurface s(585, 321);
  SetupCanvas(s);
  const std::vector<std::string> names{"curve", "points.txt"};
  DrawCurveLegend(s, Pane{0, 0, 585, 321}, 2, names, CurveColors, {false, true});
  const Blot stroke = BlotOf(s, CurveColors[0], 585, 321);
  const Blot marker = BlotOf(s, CurveColors[1], 585, 321);
  EXPECT_EQ(stroke.Count, 2 * 16);
  EXPECT_EQ(stroke.Right - stroke.Left, 15);
  EXPECT_EQ(stroke.Bottom - stroke.Top, 1);
  ASSERT_EQ(marker.Count, 16);  // the outline of a square of side 2 * kMarkerHalf + 1
  EXPECT_EQ(marker.Right - marker.Left, 2 * kMarkerHalf);
  EXPECT_EQ(marker.Bottom - marker.Top, 2 * kMarkerHalf);
  EXPECT_EQ(s.GetPixel(marker.Left + kMarkerHalf, marker.Top + kMarkerHalf), clWhite);
  // Centred on the stroke the line would have, one line (14 pixels) below the first.
  EXPECT_EQ(marker.Left + kMarkerHalf, (stroke.Left + stroke.Right) / 2);
  EXPECT_EQ(marker.Top + kMarkerHalf, stroke.Top + kLegendLineHeight);

  // Without data sets the legend is the curves' as ever: the same pixels.
  RasterSurface plain(585, 321), unmarked(585, 321);
  SetupCanvas(plain);
  SetupCanvas(unmarked);
  DrawCurveLegend(plain, Pane{0, 0, 585, 321}, 2, names, CurveColors);
  DrawCurveLegend(unmarked, Pane{0, 0, 585, 321}, 2, names, CurveColors, {});
  EXPECT_EQ(plain.PixelsIn(0, 0, 585, 321), unmarked.PixelsIn(0, 0, 585, 321));
  EXPECT_EQ(BlotOf(plain, CurveColors[1], 585, 321).Count, 2 * 16);
}

}  // namespace
}  // namespace veltrana
