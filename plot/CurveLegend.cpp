// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/CurveLegend.h"

#include <algorithm>

namespace veltrana {

namespace {
// Characters of a UTF-8 name, for the width the box gives it.
int Characters(const std::string& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
constexpr int kStroke = 16;  // length of the coloured stroke before a name
constexpr int kPad = 4;
}  // namespace

std::string LegendName(const std::vector<std::string>& names, int c) {
  if (c >= 0 && static_cast<std::size_t>(c) < names.size() && !names[static_cast<std::size_t>(c)].empty())
    return names[static_cast<std::size_t>(c)];
  return "Curve " + std::to_string(c + 1);
}

void DrawCurveLegend(Surface& s, const Pane& pane, int count, const std::vector<std::string>& names,
                     const std::array<Color, 10>& colours) {
  count = std::min<int>(count, static_cast<int>(colours.size()));
  if (count <= 1) return;
  const PenState pen = s.Pen;
  const BrushState brush = s.Brush;
  const FontState font = s.Font;
  int widest = 0;
  for (int c = 0; c < count; ++c) widest = std::max(widest, Characters(LegendName(names, c)));
  const int width = kPad + kStroke + kPad + widest * kLegendCharWidth + kPad;
  const int height = kPad + count * kLegendLineHeight + kPad;
  const int right = pane.Right - kPad, left = right - width, top = pane.Top + kPad;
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
    const int y = top + kPad + c * kLegendLineHeight;
    const Color colour = colours[static_cast<std::size_t>(c)];
    s.Pen = {colour, PenStyle::Solid, 1};
    for (int dy = 6; dy <= 7; ++dy) {
      s.MoveTo(left + kPad, y + dy);
      s.LineTo(left + kPad + kStroke, y + dy);
    }
    s.Font.Colour = colour;
    s.TextOut(left + kPad + kStroke + kPad, y, LegendName(names, c));
  }
  s.Pen = pen;
  s.Brush = brush;
  s.Font = font;
}

}  // namespace veltrana
