// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/ScaledRaster.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace veltrana {

namespace {

constexpr int kDotsPerMeter96Dpi = 3780;

// Coordinates beyond this reach (hostile files) are brought within it before they are scaled:
// a segment is clipped to a box around the picture, a rectangle saturated.
constexpr std::int64_t kReach = std::int64_t{1} << 40;

QImage& Prepared(QImage& image, int width, int height, int scale) {
  image = QImage(std::max(width, 0) * scale, std::max(height, 0) * scale, QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMeter96Dpi * scale);
  image.setDotsPerMeterY(kDotsPerMeter96Dpi * scale);
  image.fill(Qt::white);
  return image;
}

bool Far(std::int64_t v) { return v < -kReach || v > kReach; }

// Liang-Barsky in extended precision against [lo, hi] in both directions; false when nothing is left.
bool Clip(long double& x0, long double& y0, long double& x1, long double& y1, long double lo, long double hiX,
          long double hiY) {
  long double t0 = 0, t1 = 1;
  const long double dx = x1 - x0, dy = y1 - y0;
  const long double p[4] = {-dx, dx, -dy, dy}, q[4] = {x0 - lo, hiX - x0, y0 - lo, hiY - y0};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const long double t = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const long double sx = x0, sy = y0;
  x0 = sx + t0 * dx, y0 = sy + t0 * dy, x1 = sx + t1 * dx, y1 = sy + t1 * dy;
  return true;
}

}  // namespace

ScaledRasterSurface::ScaledRasterSurface(QImage& image, int width, int height, int scale, TextMeasure measure)
    : image_(Prepared(image, width, height, std::max(scale, 1))),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      scale_(std::max(scale, 1)),
      measure_(std::move(measure)),
      big_(reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(), image_.height(),
           static_cast<int>(image_.bytesPerLine())) {}

void ScaledRasterSurface::MoveTo(std::int64_t x, std::int64_t y) {
  penX_ = x;
  penY_ = y;
}

// The union of the walk's pixels under the pen square: the walk itself, moved by every offset of
// the square.
void ScaledRasterSurface::LineTo(std::int64_t x, std::int64_t y) {
  std::int64_t x0 = penX_, y0 = penY_, x1 = x, y1 = y;
  penX_ = x;
  penY_ = y;
  if (x0 == x1 && y0 == y1) return;
  if (Far(x0) || Far(y0) || Far(x1) || Far(y1)) {
    long double a = x0, b = y0, c = x1, d = y1;
    if (!Clip(a, b, c, d, -4, width_ + 4.0L, height_ + 4.0L)) return;
    x0 = std::llround(a), y0 = std::llround(b), x1 = std::llround(c), y1 = std::llround(d);
    if (x0 == x1 && y0 == y1) return;
  }
  const int side = Side(), before = side / 2;
  big_.Pen.Colour = Pen.Colour;
  for (int dy = -before; dy < side - before; ++dy)
    for (int dx = -before; dx < side - before; ++dx) {
      big_.MoveTo(Centre(x0) + dx, Centre(y0) + dy);
      big_.LineTo(Centre(x1) + dx, Centre(y1) + dy);
    }
}

void ScaledRasterSurface::SetPixel(std::int64_t x, std::int64_t y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  big_.Brush.Colour = c;
  big_.FillRect(x * scale_, y * scale_, (x + 1) * scale_, (y + 1) * scale_);
}

Color ScaledRasterSurface::GetPixel(std::int64_t x, std::int64_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kNoColor;
  return big_.GetPixel(x * scale_, y * scale_);
}

void ScaledRasterSurface::FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  auto within = [&](std::int64_t v, std::int64_t size) { return std::clamp<std::int64_t>(v, -1, size + 1) * scale_; };
  big_.Brush.Colour = Brush.Colour;
  big_.FillRect(within(left, width_), within(top, height_), within(right, width_), within(bottom, height_));
}

void ScaledRasterSurface::TextOut(std::int64_t x, std::int64_t y, const std::string& text) {
  if (Far(x) || Far(y)) return;
  const TextBox box = measure_(Font, text);
  if (x >= width_ || y >= height_ || x + box.Width <= 0 || y + box.Height <= 0) return;
  if (Brush.Style == BrushStyle::Solid) FillRect(x, y, x + box.Width, y + box.Height);
  QFont font(QString::fromStdString(Font.Name));
  font.setPointSizeF(Font.Size);
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The image is taken at 96 dpi times the scale, so the point size gives the scaled size.
  painter.setFont(font);
  painter.setPen(QColor(static_cast<int>(Font.Colour & 0xFF), static_cast<int>(Font.Colour >> 8 & 0xFF),
                        static_cast<int>(Font.Colour >> 16 & 0xFF)));
  painter.drawText(QPointF(static_cast<double>(x * scale_), static_cast<double>((y + box.Ascent) * scale_)),
                   QString::fromStdString(text));
}

bool ScaledRasterSurface::RedrawTick(const TickMark& tick) {
  // Every picture pixel the tick can touch: its segment under the pen, its label's cell, and a
  // margin of the cell's height around them for the glyphs' edges.
  const TextBox box = measure_(Font, tick.Label);
  const std::int64_t margin = std::max(box.Height, 1) + std::max(Pen.Width, 1);
  auto inside = [&](std::int64_t v, std::int64_t size) { return std::clamp<std::int64_t>(v, -1, size + 1) * scale_; };
  const std::int64_t left = std::min({tick.X, tick.ToX, tick.LabelX}) - margin;
  const std::int64_t top = std::min({tick.Y, tick.ToY, tick.LabelY}) - margin;
  const std::int64_t right = std::max({tick.X, tick.ToX, tick.LabelX + box.Width}) + margin;
  const std::int64_t bottom = std::max({tick.Y, tick.ToY, tick.LabelY + box.Height}) + margin;
  const auto pixels = [&] {
    return big_.PixelsIn(inside(left, width_), inside(top, height_), inside(right, width_), inside(bottom, height_));
  };
  const std::vector<std::uint32_t> before = pixels();
  DrawTickOnce(tick);
  return pixels() != before;
}

// Each segment of the run is a vertical walk in the scaled column, under the pen square: it covers
// its starting point's square whole and the rows toward its end but one; so the run covers the
// squares of all the starting points, and the last segment's rows beyond them.
void ScaledRasterSurface::FillColumn(std::int64_t x, std::int64_t startLo, std::int64_t startHi, std::int64_t end) {
  if (x < 0 || x >= width_ || Far(startLo) || Far(startHi) || Far(end)) {
    // Outside the picture, or beyond the reach of scaled coordinates: segment by segment is the
    // same, and such runs do not come from the curve plot.
    return;
  }
  const int side = Side(), before = side / 2;
  std::int64_t top = Centre(startLo) - before, bottom = Centre(startHi) + side - 1 - before;
  if (end > startHi) bottom = Centre(end) - 1 + side - 1 - before;
  if (end < startLo) top = Centre(end) + 1 - before;
  big_.Brush.Colour = Pen.Colour;
  big_.FillRect(Centre(x) - before, top, Centre(x) - before + side, bottom + 1);
}

}  // namespace veltrana
