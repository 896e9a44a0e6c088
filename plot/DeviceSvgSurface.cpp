// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/DeviceSvgSurface.h"

#include <algorithm>
#include <utility>

namespace veltrana {

namespace {
// Line work further out than this is handed on as a segment, which clips it.
constexpr std::int64_t kFar = std::int64_t{1} << 40;
}  // namespace

void DeviceSvgSurface::Handed() {
  Flush();
  target_.Pen = Pen;
  target_.Brush = Brush;
  target_.Font = Font;
}

// The pixels the rectangles cover, each once, as row runs: a renderer adds up the coverage of
// shapes that overlap, so that a tick over its axis would show a darker stub at the axis' edges.
void DeviceSvgSurface::Flush() {
  if (boxes_.empty()) return;
  std::vector<std::pair<std::int64_t, std::int64_t>> pixels;  // (row, column)
  for (const SvgSurface::PixelBox& b : boxes_) {
    const std::int64_t left = std::max<std::int64_t>(b.Left, -1), right = std::min<std::int64_t>(b.Right, Width() + 1);
    const std::int64_t top = std::max<std::int64_t>(b.Top, -1), bottom = std::min<std::int64_t>(b.Bottom, Height() + 1);
    for (std::int64_t y = top; y < bottom; ++y)
      for (std::int64_t x = left; x < right; ++x) pixels.emplace_back(y, x);
  }
  boxes_.clear();
  std::sort(pixels.begin(), pixels.end());
  pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
  std::vector<SvgSurface::PixelRun> runs;
  for (const auto& [y, x] : pixels) {
    if (!runs.empty() && runs.back().Row == y && runs.back().Left + runs.back().Length == x)
      ++runs.back().Length;
    else
      runs.push_back({x, y, 1});
  }
  target_.FillRuns(runs, boxColour_);
}

void DeviceSvgSurface::MoveTo(std::int64_t x, std::int64_t y) {
  penX_ = x;
  penY_ = y;
  target_.MoveTo(x, y);
}

// A level or upright segment of the pen covers the pixels from its start to its end, that one
// left out: a rectangle, kept with the others of its colour.
void DeviceSvgSurface::LineTo(std::int64_t x, std::int64_t y) {
  const std::int64_t x0 = penX_, y0 = penY_;
  penX_ = x;
  penY_ = y;
  const bool level = y == y0, upright = x == x0;
  if ((level || upright) && !(level && upright) && Pen.Width <= 1 && x0 > -kFar && x0 < kFar && y0 > -kFar &&
      y0 < kFar && x > -kFar && x < kFar && y > -kFar && y < kFar) {
    if (!boxes_.empty() && boxColour_ != Pen.Colour) Flush();
    boxColour_ = Pen.Colour;
    const std::int64_t left = level ? (x > x0 ? x0 : x + 1) : x0, right = level ? (x > x0 ? x : x0 + 1) : x0 + 1;
    const std::int64_t top = upright ? (y > y0 ? y0 : y + 1) : y0, bottom = upright ? (y > y0 ? y : y0 + 1) : y0 + 1;
    boxes_.push_back({left, top, right, bottom});
    target_.MoveTo(x, y);
    return;
  }
  Flush();
  Handed();
  target_.MoveTo(x0, y0);
  target_.LineTo(x, y);
}

void DeviceSvgSurface::SetPixel(std::int64_t x, std::int64_t y, Color c) {
  Handed();
  target_.SetPixel(x, y, c);
}

void DeviceSvgSurface::FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  Handed();
  target_.FillRect(left, top, right, bottom);
}

void DeviceSvgSurface::TextOut(std::int64_t x, std::int64_t y, const std::string& text) {
  labels_.push_back({x, y, text, Font, Brush});
}

std::int64_t DeviceSvgSurface::TextWidth(const std::string& text) const {
  target_.Font = Font;
  return target_.TextWidth(text);
}

void DeviceSvgSurface::MoveToExact(double x, double y) {
  exactX_ = x;
  exactY_ = y;
}

void DeviceSvgSurface::LineToExact(double x, double y) {
  Handed();
  if (x != exactX_ || y != exactY_) target_.Segment(exactX_, exactY_, x, y);
  exactX_ = x;
  exactY_ = y;
}

void DeviceSvgSurface::DotExact(double x, double y, Color c) {
  Flush();
  if (!(x > -1 && y > -1 && x < Width() && y < Height())) return;
  target_.FillBox(x, y, x + 1, y + 1, c);
}

void DeviceSvgSurface::Finish() {
  Flush();
  for (const Label& l : labels_) {
    target_.Font = l.Font;
    target_.Brush = l.Brush;
    target_.TextOut(l.X, l.Y, l.Text);
  }
  labels_.clear();
}

}  // namespace veltrana
