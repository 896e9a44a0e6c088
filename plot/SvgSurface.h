// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A drawing surface that writes an SVG 1.1 document instead of pixels, so that a diagram can be
// kept as vector graphics at any size. Lines become paths through the centres of the pixels the
// raster surface sets, pixels and filled rectangles become rectangles, and text becomes SVG text
// in the surface's font. The picture's size is the viewBox; the background is white.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plot/Surface.h"

namespace veltrana {

// The extent of a text in a font: the cell a solid brush fills (from the top-left corner) and the
// distance from its top to the baseline, in pixels.
struct TextBox {
  int Width = 0;
  int Height = 0;
  int Ascent = 0;
};
using TextMeasure = std::function<TextBox(const FontState& font, const std::string& text)>;

// The raster surface's fixed text cell (6 pixels a character, 13 high) with the baseline at 10.
TextBox FixedCellMeasure(const FontState& font, const std::string& text);

class SvgSurface : public Surface {
 public:
  // A white picture of width x height pixels; text is measured with `measure`.
  SvgSurface(int width, int height, TextMeasure measure = FixedCellMeasure);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void MoveTo(std::int64_t x, std::int64_t y) override;
  void LineTo(std::int64_t x, std::int64_t y) override;
  void SetPixel(std::int64_t x, std::int64_t y, Color c) override;
  // A vector drawing keeps no pixels: every pixel answers kNoPixel.
  Color GetPixel(std::int64_t x, std::int64_t y) const override;
  void FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) override;
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override;
  std::int64_t TextWidth(const std::string& text) const override;

  // Pixels of one colour, row runs given as (left, row, length): one filled path, not one
  // rectangle a pixel.
  struct PixelRun {
    std::int64_t Left, Row, Length;
  };
  void FillRuns(const std::vector<PixelRun>& runs, Color c);

  // A segment of the pen between two points given in pixels with fractions, through the centres
  // of the pixels they name, as LineTo's; and a rectangle of the given colour.
  void Segment(long double x0, long double y0, long double x1, long double y1);
  void FillBox(double left, double top, double right, double bottom, Color c) { Rect(left, top, right, bottom, c); }
  // Rectangles of pixels (left, top, right, bottom; right and bottom excluded) as one filled shape,
  // so that where they overlap their edges are drawn once.
  struct PixelBox {
    std::int64_t Left, Top, Right, Bottom;
  };
  void FillBoxes(const std::vector<PixelBox>& boxes, Color c);

  // The whole document as drawn so far.
  std::string Document() const;

  static constexpr Color kNoPixel = 0xFFFFFFFF;

 private:
  void EndPath();
  void Rect(double left, double top, double right, double bottom, Color c);

  int width_, height_;
  TextMeasure measure_;
  std::int64_t penX_ = 0, penY_ = 0;
  std::string body_;
  // The open path: its colour and width, and where its last segment ended.
  bool pathOpen_ = false;
  Color pathColour_ = 0;
  int pathWidth_ = 1;
  int pathCommands_ = 0;
  double pathEndX_ = 0, pathEndY_ = 0;
};

// "#rrggbb" of a colour laid out as $00BBGGRR.
std::string SvgColour(Color c);

}  // namespace veltrana
