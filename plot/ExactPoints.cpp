// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/ExactPoints.h"

namespace veltrana {

// Lets a plot that counts in whole numbers place points between pixels: InSteps enlarges its
// mapping, and StepsSurface divides the results back, so at 64 steps 672 becomes pixel 10.5.
// Mapping and surface must use the same step count.
StepsSurface::StepsSurface(Surface& s, ExactPoints& exact) : s_(s), exact_(exact), step_(1.0 / exact.StepsAPixel()) {
  Pen = s.Pen;
  Brush = s.Brush;
  Font = s.Font;
}

void StepsSurface::MoveTo(std::int64_t x, std::int64_t y) { exact_.MoveToExact(At(x), At(y)); }

void StepsSurface::LineTo(std::int64_t x, std::int64_t y) {
  // The plot sets its colour on this object's own pen, so the real surface needs it before each
  // segment.
  s_.Pen = Pen;
  exact_.LineToExact(At(x), At(y));
}

void StepsSurface::SetPixel(std::int64_t x, std::int64_t y, Color c) { exact_.DotExact(At(x), At(y), c); }

PointSteps::PointSteps(Surface& s) : s_(s) {
  // Without ExactPoints, fine_ stays empty and steps_ stays 1.
  if (auto* exact = dynamic_cast<ExactPoints*>(&s)) {
    fine_.emplace(s, *exact);
    steps_ = exact->StepsAPixel();
  }
}

PointSteps::~PointSteps() {
  if (fine_) s_.Pen = fine_->Pen;
}

Mapping2D InSteps(const Mapping2D& m, int steps) {
  if (steps == 1) return m;
  Mapping2D f = m;
  f.OriginX *= steps, f.OriginY *= steps, f.Left *= steps, f.Top *= steps;
  // Multiplied as Extended, then rounded once to Real6.
  f.ScaleX = Real6(Extended(m.ScaleX) * steps);
  f.ScaleY = Real6(Extended(m.ScaleY) * steps);
  return f;
}

Mapping3D InSteps(const Mapping3D& m, int steps) {
  if (steps == 1) return m;
  Mapping3D f = m;
  f.CentreX *= steps, f.CentreY *= steps, f.DepthLength *= steps;
  f.ScaleX = Real6(Extended(m.ScaleX) * steps);
  f.ScaleY = Real6(Extended(m.ScaleY) * steps);
  f.ScaleZ = Real6(Extended(m.ScaleZ) * steps);
  return f;
}

}  // namespace veltrana
