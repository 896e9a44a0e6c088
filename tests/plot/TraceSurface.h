// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A raster surface that also keeps the points of every polyline drawn with PlotPoint (a MoveTo
// followed by a pixel starts one, each LineTo adds a point) and every filled rectangle.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "plot/RasterSurface.h"

namespace veltrana::test {

using Point = std::pair<std::int64_t, std::int64_t>;
using Polyline = std::vector<Point>;

class TraceSurface : public RasterSurface {
 public:
  TraceSurface() : RasterSurface(585, 321) {}

  void MoveTo(std::int64_t x, std::int64_t y) override {
    RasterSurface::MoveTo(x, y);
    moved_ = {x, y};
  }
  void SetPixel(std::int64_t x, std::int64_t y, Color c) override {
    RasterSurface::SetPixel(x, y, c);
    if (moved_ == Point{x, y}) lines_.push_back({moved_});
  }
  void LineTo(std::int64_t x, std::int64_t y) override {
    RasterSurface::LineTo(x, y);
    if (!lines_.empty()) lines_.back().push_back({x, y});
    moved_ = {INT64_MIN, INT64_MIN};
  }
  void FillRect(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) override {
    RasterSurface::FillRect(l, t, r, b);
    rects_.push_back({l, t, r, b});
  }

  const std::vector<Polyline>& Lines() const { return lines_; }
  const std::vector<std::array<std::int64_t, 4>>& Rects() const { return rects_; }
  std::vector<std::size_t> LineSizes() const {
    std::vector<std::size_t> sizes;
    for (const Polyline& l : lines_) sizes.push_back(l.size());
    return sizes;
  }

 private:
  Point moved_{INT64_MIN, INT64_MIN};
  std::vector<Polyline> lines_;
  std::vector<std::array<std::int64_t, 4>> rects_;
};

}  // namespace veltrana::test
