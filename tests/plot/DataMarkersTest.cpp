// SPDX-License-Identifier: GPL-2.0-or-later
// Measured points as markers: a square outline at each point within the axes, error bars from the
// standard deviations cut at the vertical range, nothing outside the pane; checked pixel by pixel
// against the shapes worked out from the mapped points.
#include "plot/DataMarkers.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "plot/RasterSurface.h"

namespace veltrana {
namespace {

using Pixels = std::set<std::pair<std::int64_t, std::int64_t>>;

constexpr int kW = 300, kH = 200;
const Pane kPane{50, 20, 250, 180};
const AxisRange kX{Real6(-2.0L), Real6(2.0L), Real6(1.0L)};
const AxisRange kY{Real6(-1.0L), Real6(1.0L), Real6(1.0L)};

// What a marker and its bar cover, before the pane cuts them.
void AddSquare(Pixels& p, PixelPoint c) {
  for (int dx = -kMarkerHalf; dx <= kMarkerHalf; ++dx)
    for (int dy = -kMarkerHalf; dy <= kMarkerHalf; ++dy)
      if (std::max(std::abs(dx), std::abs(dy)) == kMarkerHalf) p.insert({c.X + dx, c.Y + dy});
}
void AddBar(Pixels& p, std::int64_t x, std::int64_t top, std::int64_t bottom, bool capTop, bool capBottom) {
  for (std::int64_t y = top; y <= bottom; ++y) p.insert({x, y});
  for (int dx = -kMarkerHalf; dx <= kMarkerHalf; ++dx) {
    if (capTop) p.insert({x + dx, top});
    if (capBottom) p.insert({x + dx, bottom});
  }
}

Pixels InPane(const Pixels& p) {
  Pixels in;
  for (const auto& [x, y] : p)
    if (x >= kPane.Left && x < kPane.Right && y >= kPane.Top && y < kPane.Bottom) in.insert({x, y});
  return in;
}

Pixels Drawn(const RasterSurface& s, Color colour) {
  Pixels p;
  for (int x = 0; x < kW; ++x)
    for (int y = 0; y < kH; ++y) {
      const Color c = s.GetPixel(x, y);
      if (c == clWhite) continue;
      EXPECT_EQ(c, colour) << x << "," << y;
      p.insert({x, y});
    }
  return p;
}

struct MarkerCase {
  const char* Name;
  std::vector<Extended> X, Y, Sigma;
  bool Bars;
  // The expected shapes: filled in by the case from the mapping.
  std::function<Pixels(const Mapping2D&)> Expected;
};

const MarkerCase kCases[] = {
    {"one point", {0.5L}, {0.25L}, {}, false,
     [](const Mapping2D& m) {
       Pixels p;
       AddSquare(p, m.ToPixel(0.5L, 0.25L));
       return p;
     }},
    {"points beyond the axes are left out, the ends of the ranges drawn", {-3, 2, 0, 1}, {0, 1, 1.5L, -1}, {}, false,
     [](const Mapping2D& m) {
       Pixels p;
       AddSquare(p, m.ToPixel(2, 1));
       AddSquare(p, m.ToPixel(1, -1));
       return p;
     }},
    {"a point at the pane's edge is cut there", {-2}, {0}, {}, false,
     [](const Mapping2D& m) {
       Pixels p;
       AddSquare(p, m.ToPixel(-2, 0));
       return p;
     }},
    {"error bars with their end strokes", {0, 1}, {0, 0.5L}, {0.5L, 0.25L}, true,
     [](const Mapping2D& m) {
       Pixels p;
       AddBar(p, m.ToPixel(0, 0).X, m.ToPixel(0, 0.5L).Y, m.ToPixel(0, -0.5L).Y, true, true);
       AddBar(p, m.ToPixel(1, 0).X, m.ToPixel(1, 0.75L).Y, m.ToPixel(1, 0.25L).Y, true, true);
       AddSquare(p, m.ToPixel(0, 0));
       AddSquare(p, m.ToPixel(1, 0.5L));
       return p;
     }},
    {"a bar cut at the range has no stroke there", {0}, {0.75L}, {0.5L}, true,
     [](const Mapping2D& m) {
       Pixels p;
       AddBar(p, m.ToPixel(0, 0).X, m.ToPixel(0, 1).Y, m.ToPixel(0, 0.25L).Y, false, true);
       AddSquare(p, m.ToPixel(0, 0.75L));
       return p;
     }},
    {"bars not asked for are not drawn", {0}, {0}, {0.5L}, false,
     [](const Mapping2D& m) {
       Pixels p;
       AddSquare(p, m.ToPixel(0, 0));
       return p;
     }},
};

TEST(DataMarkersTest, MarkersAndBarsCoverTheirShapesWithinThePane) {
  for (const MarkerCase& c : kCases) {
    RasterSurface s(kW, kH);
    // A margin of 0 puts the ends of the ranges on the pane's edges, where the pane cuts.
    const Mapping2D m = ComputeMapping2D(kPane, kX, kY, 0);
    DrawDataMarkers(s, kPane, m, kX, kY, MarkerPoints{c.X, c.Y, c.Sigma}, c.Bars, clBlue);
    const Pixels expected = InPane(c.Expected(m));
    EXPECT_EQ(Drawn(s, clBlue), expected) << c.Name;
    EXPECT_EQ(s.Pen.Colour, clBlue) << c.Name;
  }
}

TEST(DataMarkersTest, APointOnThePanesEdgeIsCutNotMoved) {
  RasterSurface s(kW, kH);
  const Mapping2D m = ComputeMapping2D(kPane, kX, kY, 0);
  const std::vector<Extended> x{-2}, y{0};
  DrawDataMarkers(s, kPane, m, kX, kY, MarkerPoints{x, y, {}}, false, clRed);
  const PixelPoint at = m.ToPixel(-2, 0);
  ASSERT_EQ(at.X, kPane.Left);
  // The right half of the square is drawn, nothing left of the pane.
  EXPECT_EQ(s.GetPixel(at.X + kMarkerHalf, at.Y), clRed);
  EXPECT_EQ(s.GetPixel(at.X - 1, at.Y - kMarkerHalf), clWhite);
  EXPECT_EQ(s.GetPixel(at.X, at.Y - kMarkerHalf), clRed);
}

}  // namespace
}  // namespace veltrana
