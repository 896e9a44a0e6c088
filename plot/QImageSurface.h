// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The drawing surface over a QImage of Format_RGB32: lines, pixels and rectangles go straight into
// the image's own bits through the raster code; only text is drawn with a QPainter.
#include <QImage>

#include "plot/RasterSurface.h"

namespace veltrana {

class QImageSurface : public RasterSurface {
 public:
  // The image must outlive the surface; one of another format is converted to Format_RGB32 first. It is taken at 96 dpi, so that the
  // font's point size gives the intended pixel size; its bits are fetched once and kept.
  explicit QImageSurface(QImage& image);

  // With a solid brush the text cell is filled with the brush colour first, then the text is
  // written in black in the surface's font.
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override;
  std::int64_t TextWidth(const std::string& text) const override;

 protected:
  // Antialiased glyph edges beyond the text cell darken again with each draw, until the 8-bit
  // blend stops moving them: the tick is drawn again while that changes any pixel it can reach.
  bool RedrawTick(const TickMark& tick) override;

 private:
  QImage view_;  // paints into the same pixels without sharing or detaching the caller's image
};

}  // namespace veltrana
