// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A surface that hands every drawing call on to another and draws a run's tick as often as the run
// has ticks, each draw made: the plain path of ticks drawn one at a time, given the runs the walk
// hands over (whose ticks tests/plot/CoordinateSystemsTest checks against the plain loop).
#include <cstdint>
#include <string>

#include "plot/Surface.h"

namespace veltrana::test {

class EveryTickSurface : public Surface {
 public:
  explicit EveryTickSurface(Surface& target) : target_(target) {
    Pen = target.Pen;
    Brush = target.Brush;
    Font = target.Font;
  }

  int Width() const override { return target_.Width(); }
  int Height() const override { return target_.Height(); }
  void MoveTo(std::int64_t x, std::int64_t y) override {
    Sync();
    target_.MoveTo(x, y);
  }
  void LineTo(std::int64_t x, std::int64_t y) override {
    Sync();
    target_.LineTo(x, y);
  }
  void SetPixel(std::int64_t x, std::int64_t y, Color c) override {
    Sync();
    target_.SetPixel(x, y, c);
  }
  Color GetPixel(std::int64_t x, std::int64_t y) const override { return target_.GetPixel(x, y); }
  void FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) override {
    Sync();
    target_.FillRect(left, top, right, bottom);
  }
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override {
    Sync();
    target_.TextOut(x, y, text);
  }
  std::int64_t TextWidth(const std::string& text) const override {
    target_.Font = Font;
    return target_.TextWidth(text);
  }

  // The pen, brush and font set here, handed on to the target.
  void Sync() const {
    target_.Pen = Pen;
    target_.Brush = Brush;
    target_.Font = Font;
  }

 private:
  Surface& target_;
};

}  // namespace veltrana::test
