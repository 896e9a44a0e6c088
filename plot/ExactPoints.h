// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a vector drawing at a device's pixels offers a curve: points between the picture's pixels,
// so that a curve is drawn where its samples lie instead of on the picture's pixel grid.
#include <optional>

#include "plot/Mapping.h"
#include "plot/Surface.h"

namespace veltrana {

class ExactPoints {
 public:
  virtual ~ExactPoints() = default;
  // Steps a pixel the curve's points are taken in (a power of two, so that a scale times it is
  // exact).
  virtual int StepsAPixel() const = 0;
  // Points in pixels of the picture, fractions allowed; (x, y) names a pixel's top-left corner, as
  // the whole pixels do.
  virtual void MoveToExact(double x, double y) = 0;
  virtual void LineToExact(double x, double y) = 0;
  // A single dot of a pixel's size centred where the pixel at (x, y) would be.
  virtual void DotExact(double x, double y, Color c) = 0;
};

// The points of a plot in steps of a pixel, handed to a surface that takes points between pixels
// as fractions of a pixel. Draws only points and segments; the pen goes to the surface with each.
class StepsSurface : public Surface {
 public:
  StepsSurface(Surface& s, ExactPoints& exact);
  int Width() const override { return s_.Width(); }
  int Height() const override { return s_.Height(); }
  void MoveTo(std::int64_t x, std::int64_t y) override;
  void LineTo(std::int64_t x, std::int64_t y) override;
  void SetPixel(std::int64_t x, std::int64_t y, Color c) override;
  Color GetPixel(std::int64_t, std::int64_t) const override { return 0xFFFFFFFF; }
  void FillRect(std::int64_t, std::int64_t, std::int64_t, std::int64_t) override {}
  void TextOut(std::int64_t, std::int64_t, const std::string&) override {}

 private:
  double At(std::int64_t v) const { return static_cast<double>(v) * step_; }
  Surface& s_;
  ExactPoints& exact_;
  double step_;
};

// Where a plot draws its points: on a surface that takes points between pixels through a
// StepsSurface, in its steps a pixel; on any other surface itself, in whole pixels (Steps() 1,
// and nothing changes). The pen comes back to the surface at the end.
class PointSteps {
 public:
  explicit PointSteps(Surface& s);
  ~PointSteps();
  PointSteps(const PointSteps&) = delete;
  PointSteps& operator=(const PointSteps&) = delete;
  Surface& Target() { return fine_ ? *fine_ : s_; }
  int Steps() const { return steps_; }

 private:
  Surface& s_;
  std::optional<StepsSurface> fine_;
  int steps_ = 1;
};

// A mapping in steps of a pixel: origins, the pane's corner and the scales times the steps, all
// exact (the steps are a power of two). One step a pixel gives the mapping itself.
Mapping2D InSteps(const Mapping2D& m, int steps);
Mapping3D InSteps(const Mapping3D& m, int steps);

}  // namespace veltrana
