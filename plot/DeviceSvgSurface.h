// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The vector drawing of a diagram for a device finer than the picture (a scaled screen, paper):
// curves are drawn where their samples lie, between the picture's pixels, and the labels come last,
// each on its background, so that no curve runs over a label and the lines of the axes and their
// ticks (level and upright) are one filled shape of the pixels they cover, whose crossings are drawn
// once. The picture's own pixels and the vector
// drawing that matches them are made elsewhere; this one is for showing and printing only.
#include <string>
#include <vector>

#include "plot/ExactPoints.h"
#include "plot/SvgSurface.h"

namespace veltrana {

class DeviceSvgSurface : public Surface, public ExactPoints {
 public:
  // Steps a pixel of the curves' points: far finer than any screen or printer shows.
  static constexpr int kSteps = 64;

  explicit DeviceSvgSurface(SvgSurface& target) : target_(target) {}

  int Width() const override { return target_.Width(); }
  int Height() const override { return target_.Height(); }
  void MoveTo(std::int64_t x, std::int64_t y) override;
  void LineTo(std::int64_t x, std::int64_t y) override;
  void SetPixel(std::int64_t x, std::int64_t y, Color c) override;
  Color GetPixel(std::int64_t x, std::int64_t y) const override { return target_.GetPixel(x, y); }
  void FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) override;
  // Kept for the end of the drawing, with the font and brush of the moment.
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override;
  std::int64_t TextWidth(const std::string& text) const override;

  int StepsAPixel() const override { return kSteps; }
  void MoveToExact(double x, double y) override;
  void LineToExact(double x, double y) override;
  void DotExact(double x, double y, Color c) override;

  // Writes the labels kept, in the order they were drawn.
  void Finish();

 private:
  void Handed();
  // The rectangles of level and upright line work waiting to be written as one shape.
  void Flush();

  struct Label {
    std::int64_t X, Y;
    std::string Text;
    FontState Font;
    BrushState Brush;
  };
  SvgSurface& target_;
  std::vector<Label> labels_;
  std::vector<SvgSurface::PixelBox> boxes_;
  Color boxColour_ = 0;
  std::int64_t penX_ = 0, penY_ = 0;
  double exactX_ = 0, exactY_ = 0;
};

}  // namespace veltrana
