// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/CurveLegend.h"

#include <algorithm>

#include "plot/DataMarkers.h"

namespace veltrana {

namespace {
// Characters of a UTF-8 name, for the width the box gives it.
std::int64_t Characters(const std::string& text) {
  return std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
}
constexpr int kStroke = 16;  // length of the coloured stroke before a name
constexpr int kPad = 4;
constexpr const char* kEllipsis = "\xE2\x80\xA6";  // "…"
}  // namespace

std::string LegendName(const std::vector<std::string>& names, int c) {
  if (c >= 0 && static_cast<std::size_t>(c) < names.size() && !names[static_cast<std::size_t>(c)].empty())
    return names[static_cast<std::size_t>(c)];
  return "Curve " + std::to_string(c + 1);
}

std::int64_t LegendTextWidth(const Surface& s, const std::string& text) {
  return std::max<std::int64_t>(Characters(text) * kLegendCharWidth, s.TextWidth(text));
}

std::string FitLegendName(const Surface& s, const std::string& name, std::int64_t room) {
  if (LegendTextWidth(s, name) <= room) return name;
  // The starts of the name that end on a character boundary, searched for the longest that fits.
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < name.size(); ++i)
    if ((name[i] & 0xC0) != 0x80) ends.push_back(i);
  std::size_t lo = 0, hi = ends.size();  // ends[k] is the byte length of the first k characters
  auto cut = [&](std::size_t k) { return name.substr(0, k == 0 ? 0 : ends[k]) + kEllipsis; };
  // Invariant: k = lo fits (k = 0 is the bare "…"), k = hi does not.
  while (hi - lo > 1) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (LegendTextWidth(s, cut(mid)) <= room)
      lo = mid;
    else
      hi = mid;
  }
  return cut(lo);
}

void DrawCurveLegend(Surface& s, const Pane& pane, int count, const std::vector<std::string>& names,
                     const std::array<Color, 10>& colours) {
  DrawCurveLegend(s, pane, count, names, colours, std::array<bool, 10>{});
}

void DrawCurveLegend(Surface& s, const Pane& pane, int count, const std::vector<std::string>& names,
                     const std::array<Color, 10>& colours, const std::array<bool, 10>& asMarker) {
  count = std::min<int>(count, static_cast<int>(colours.size()));
  if (count <= 1) return;
  const PenState pen = s.Pen;
  const BrushState brush = s.Brush;
  const FontState font = s.Font;
  s.Font.Colour = clBlack;
  // The box keeps to the right half of the pane, so that long names cover no more of the plot.
  const std::int64_t frame = kPad + kStroke + kPad + kPad;
  const std::int64_t room = std::max<std::int64_t>((pane.Right - pane.Left) / 2 - frame, kLegendCharWidth);
  std::vector<std::string> shown;
  std::int64_t widest = 0;
  for (int c = 0; c < count; ++c) {
    shown.push_back(FitLegendName(s, LegendName(names, c), room));
    widest = std::max(widest, LegendTextWidth(s, shown.back()));
  }
  const std::int64_t width = frame + widest;
  const std::int64_t height = kPad + count * kLegendLineHeight + kPad;
  const std::int64_t right = pane.Right - kPad, left = right - width, top = pane.Top + kPad;
  // A white box with a black frame, so that the names stay readable over the curves.
  s.Brush = {clWhite, BrushStyle::Solid};
  s.FillRect(left, top, right, top + height);
  s.Pen = {clBlack, PenStyle::Solid, 1};
  s.MoveTo(left, top);
  s.LineTo(right - 1, top);
  s.LineTo(right - 1, top + height - 1);
  s.LineTo(left, top + height - 1);
  s.LineTo(left, top);
  for (int c = 0; c < count; ++c) {
    const std::int64_t y = top + kPad + c * kLegendLineHeight;
    s.Pen = {colours[static_cast<std::size_t>(c)], PenStyle::Solid, 1};
    if (asMarker[static_cast<std::size_t>(c)]) {
      // The stroke covers columns 0..kStroke-1 and rows 6 and 7 of the line: the square sits on
      // their middle.
      DrawDataMarker(s, pane, left + kPad + (kStroke - 1) / 2, y + 6);
    } else {
      for (int dy = 6; dy <= 7; ++dy) {
        s.MoveTo(left + kPad, y + dy);
        s.LineTo(left + kPad + kStroke, y + dy);
      }
    }
    s.TextOut(left + kPad + kStroke + kPad, y, shown[static_cast<std::size_t>(c)]);
  }
  s.Pen = pen;
  s.Brush = brush;
  s.Font = font;
}

}  // namespace veltrana
