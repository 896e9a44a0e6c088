// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The diagram drawn `scale` times as large with the program's own line walk: every segment is the
// walk between the scaled centres of its end pixels, drawn with a square pen of `scale` pixels a
// side (the scaled pen width), every pixel and rectangle a block of scaled pixels; text is written
// by the toolkit at the scaled size, sharp, in the picture's font.
#include <QImage>

#include "plot/ColumnSpans.h"
#include "plot/RasterSurface.h"
#include "plot/SvgSurface.h"

namespace veltrana {

class ScaledRasterSurface : public Surface, public ColumnSpans {
 public:
  // Draws a picture of width x height pixels into `image`, made here width * scale by height *
  // scale, white; text cells are measured with `measure`. The image must outlive the surface.
  ScaledRasterSurface(QImage& image, int width, int height, int scale, TextMeasure measure);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void MoveTo(std::int64_t x, std::int64_t y) override;
  void LineTo(std::int64_t x, std::int64_t y) override;
  void SetPixel(std::int64_t x, std::int64_t y, Color c) override;
  // The colour at the top-left scaled pixel of the block.
  Color GetPixel(std::int64_t x, std::int64_t y) const override;
  void FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) override;
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override;
  void FillColumn(std::int64_t x, std::int64_t startLo, std::int64_t startHi, std::int64_t end) override;

 protected:
  // The text's antialiased edges darken again with each draw until the 8-bit blend stops moving
  // them: the tick is drawn again while that changes any pixel it can reach.
  bool RedrawTick(const TickMark& tick) override;

 private:
  // The scaled pixel of a picture coordinate's centre, and the pen square's reach before it.
  std::int64_t Centre(std::int64_t v) const { return v * scale_ + scale_ / 2; }
  int Side() const { return std::max(Pen.Width, 1) * scale_; }

  QImage& image_;
  int width_, height_, scale_;
  TextMeasure measure_;
  RasterSurface big_;
  std::int64_t penX_ = 0, penY_ = 0;
};

}  // namespace veltrana
