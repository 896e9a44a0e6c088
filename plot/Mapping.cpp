// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/Mapping.h"

#include <algorithm>
#include <cstdint>

#include "core/FloatOps.h"

namespace veltrana {

// Derives the scales and origins that turn axis values into pixels of a pane, with the interval
// tests and drawing helpers that plots share. A Mapping2D must be filled by ComputeMapping2D
// before its conversions are used, as they only read it. Its origin is the pixel offset of world
// zero, which may lie outside the axis range. Vertical offsets are subtracted because pixel rows
// grow downwards.
Mapping2D ComputeMapping2D(const Pane& pane, const AxisRange& h, const AxisRange& v, int margin) {
  const std::int64_t w = std::int64_t{pane.Right} - pane.Left - 2 * margin;
  const std::int64_t ht = std::int64_t{pane.Bottom} - pane.Top - 2 * margin;
  const Extended dh = Extended(h.Max) - Extended(h.Min);
  const Extended dv = Extended(v.Max) - Extended(v.Min);
  Mapping2D m;
  // Products before the division; the origin is rounded once here, each point's offset later.
  m.OriginX = margin + Round(DivideBy(-Extended(h.Min) * w, dh));
  // With ht = 200, margin 25 and v from -5 to 15, this gives 25 + 15 * 200 / 20 = 175; at scale
  // 10, v = 15 lands on row 25 below Top.
  m.OriginY = margin + Round(DivideBy(Extended(v.Max) * ht, dv));
  m.ScaleX = Real6(DivideBy(Extended(w), dh));
  m.ScaleY = Real6(DivideBy(Extended(ht), dv));
  m.Left = pane.Left;
  m.Top = pane.Top;
  return m;
}

PixelPoint Mapping2D::ToPixel(Extended u, Extended v) const {
  return {Left + OriginX + Round(ScaleX * u), Top + OriginY - Round(ScaleY * v)};
}

ExactPixel Mapping2D::ToExactPixel(Extended u, Extended v) const {
  return {Left + OriginX + Extended(ScaleX) * u, Top + OriginY - Extended(ScaleY) * v};
}

// Solves ToExactPixel for u and v, so both scales must be nonzero.
WorldXY Mapping2D::ToWorld(Extended px, Extended py) const {
  return {(px - Left - OriginX) / Extended(ScaleX), (Top + OriginY - py) / Extended(ScaleY)};
}

Mapping3D ComputeMapping3D(const Pane& pane, const AxisRange& x, const AxisRange& y, const AxisRange& z,
                           int margin) {
  const std::int64_t w = std::int64_t{pane.Right} - pane.Left - 2 * margin;
  const std::int64_t ht = std::int64_t{pane.Bottom} - pane.Top - 2 * margin;
  const std::int64_t shorter = std::min(w, ht);
  Mapping3D m;
  m.CentreX = margin + Round(w * 0.5L);
  m.DepthLength = Round(shorter * 0.25L);
  m.CentreY = margin + Round(ht * 0.5L);
  // Only the maxima enter the scales, so each axis is treated as symmetric about zero.
  m.ScaleX = Real6(DivideBy(w * 0.5L, x.Max));
  m.ScaleY = Real6(DivideBy(shorter * 0.25L, y.Max));
  m.ScaleZ = Real6(DivideBy(ht * 0.5L, z.Max));
  return m;
}

// A NaN argument fails its comparison and gives false.
bool InRange(Extended value, Extended lo, Extended hi) { return lo <= value && value <= hi; }

// The last two tests catch b enclosing a: for [2, 3] and [0, 9] only they hold.
bool RangesOverlap(Extended aMin, Extended aMax, Extended bMin, Extended bMax) {
  return InRange(bMin, aMin, aMax) || InRange(bMax, aMin, aMax) || InRange(aMin, bMin, bMax) ||
         InRange(aMax, bMin, bMax);
}

void SetupCanvas(Surface& s) {
  s.Pen.Width = 1;
  s.Pen.Style = PenStyle::Solid;
  s.Brush.Style = BrushStyle::Solid;
  s.Font.Name = "Arial";
  s.Font.Size = 8;
}

void ClearImage(Surface& s) {
  s.Brush.Colour = clWhite;
  s.FillRect(0, 0, s.Width(), s.Height());
}

void PlotPoint(Surface& s, std::int64_t x, std::int64_t y, bool& penDown) {
  if (penDown) {
    s.LineTo(x, y);
  } else {
    s.MoveTo(x, y);
    // The raster LineTo leaves out its end pixel, so a one-point polyline would otherwise show
    // nothing.
    s.SetPixel(x, y, s.Pen.Colour);
    penDown = true;
  }
}

namespace {
// A cell's edges saturate, so that a cell far outside the picture (from a hostile sample file)
// cannot overflow; the surface clips what is left.
std::int64_t EdgeAdd(std::int64_t a, std::int64_t b) {
  std::int64_t s;
  // A sum overflows only when both operands share a sign, so b's sign picks the limit.
  return __builtin_add_overflow(a, b, &s) ? (b > 0 ? INT64_MAX : INT64_MIN) : s;
}
std::int64_t EdgeSub(std::int64_t a, std::int64_t b) {
  std::int64_t s;
  return __builtin_sub_overflow(a, b, &s) ? (b > 0 ? INT64_MIN : INT64_MAX) : s;
}
}  // namespace

void FillCell(Surface& s, std::int64_t x, std::int64_t y, std::int64_t a, std::int64_t b) {
  // With x = 10 and a = 3, columns 7 to 12 are filled.
  s.FillRect(EdgeSub(x, a), EdgeSub(y, b), EdgeAdd(x, a), EdgeAdd(y, b));
}

}  // namespace veltrana
