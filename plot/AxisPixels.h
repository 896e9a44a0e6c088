// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The pixel of a world value on one axis, Round(scale * u), as the curve plot maps every sample,
// and a table of the edges between the pixels of an axis range, which gives the same pixels
// without the extended-precision arithmetic and tells which values share a pixel.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/FloatOps.h"
#include "core/Real6.h"

namespace veltrana {

// Round(scale * u) for the u of one axis range, with the rounding chosen once for the whole range:
// while every product stays below 2^52 in magnitude, adding 1.5 * 2^63 leaves no fraction bit in
// the extended significand, so the unit itself rounds the sum to an integer, halves to even, as
// Round does, without Round's checks and call; the integer then passes exactly through a double,
// whose conversion needs no change of the unit's rounding mode. Larger products go through Round,
// errors and all.
class AxisPixels {
 public:
  AxisPixels(Extended scale, Real6 lo, Real6 hi) : scale_(scale) {
    const Extended most = std::fmax(std::fabs(scale_ * Extended(lo)), std::fabs(scale_ * Extended(hi)));
    small_ = most < 0x1p52L;
  }
  std::int64_t At(double u) const {
    const Extended p = scale_ * Extended(u);
    if (!small_) return Round(p);
    constexpr Extended kShift = 0x1.8p63L;
    return static_cast<std::int64_t>(static_cast<double>((p + kShift) - kShift));
  }
  // True when At cannot fail anywhere in the range: then intervals may be searched in it.
  bool Small() const { return small_; }
  Extended Scale() const { return scale_; }

 private:
  Extended scale_;
  bool small_ = false;
};

// At for the values of one axis range [lo, hi] from a table of the edges between its pixels: the
// first value of every pixel, each found with At itself, so a value's pixel is exact. A value's
// pixel is guessed in double arithmetic and checked against the two edges around it, which also
// give the interval of values that share the pixel. Where no table can be made (products beyond
// 2^51, a range of more than a million pixels, an edge not found near where it should lie) every
// value goes through At.
class PixelTable {
 public:
  PixelTable(const AxisPixels& axis, double lo, double hi) : axis_(axis) {
    const bool rising = axis.Scale() > 0;
    sign_ = rising ? 1.0 : -1.0;
    guessScale_ = static_cast<double>(axis.Scale()) * sign_;
    if (!(lo <= hi) || !axis.Small() || !(axis.Scale() != 0)) return;
    if (!(std::fabs(static_cast<Extended>(lo) * axis.Scale()) < 0x1p51L &&
          std::fabs(static_cast<Extended>(hi) * axis.Scale()) < 0x1p51L))
      return;
    // In the signed values w = sign * u the pixel rises with w.
    wLo_ = rising ? lo : -hi;
    wHi_ = rising ? hi : -lo;
    first_ = PixelOf(wLo_);
    last_ = PixelOf(wHi_);
    if (last_ - first_ > (1 << 20)) return;
    edges_.resize(static_cast<std::size_t>(last_ - first_) + 2);
    // The outer edges are the range's own, so no value outside it shares a pixel with one inside.
    edges_.front() = wLo_;
    edges_.back() = std::nextafter(wHi_, std::numeric_limits<double>::infinity());
    for (std::int64_t p = first_ + 1; p <= last_; ++p) {
      const double edge = FirstOf(p);
      if (std::isnan(edge)) return;
      edges_[static_cast<std::size_t>(p - first_)] = edge;
    }
    made_ = true;
  }

  bool Made() const { return made_; }

  // The pixel of u, which lies in the range.
  std::int64_t At(double u) {
    if (!made_) return axis_.At(u);
    const double w = u * sign_;
    if (w >= lo_ && w < hi_) return pixel_;
    constexpr double kShift = 0x1.8p52;
    std::int64_t p = static_cast<std::int64_t>((w * guessScale_ + kShift) - kShift);
    p = std::clamp(p, first_, last_);
    const double* edge = edges_.data() - first_;  // edge[p]: the first w of pixel p
    while (w < edge[p]) --p;
    while (w >= edge[p + 1]) ++p;
    lo_ = edge[p];
    hi_ = edge[p + 1];
    pixel_ = p;
    return p;
  }

  // Whether u lies in the pixel At gave last; only where Made().
  bool Same(double u) const {
    const double w = u * sign_;
    return w >= lo_ && w < hi_;
  }

 private:
  // Round(scale * sign * w) = Round(|scale| * w): the pixel itself, rising with w.
  std::int64_t PixelOf(double w) const { return axis_.At(w * sign_); }

  // The smallest w in the range whose pixel is at least p; NaN when not found near the estimate.
  double FirstOf(std::int64_t p) const {
    double w = static_cast<double>((static_cast<Extended>(p) - 0.5L) / (axis_.Scale() * sign_));
    w = std::clamp(w, wLo_, wHi_);
    for (int k = 0; PixelOf(w) < p; ++k) {
      if (k == 64 || w == wHi_) return std::numeric_limits<double>::quiet_NaN();
      w = std::nextafter(w, wHi_);
    }
    for (int k = 0; w > wLo_ && PixelOf(std::nextafter(w, wLo_)) >= p; ++k) {
      if (k == 64) return std::numeric_limits<double>::quiet_NaN();
      w = std::nextafter(w, wLo_);
    }
    return w;
  }

  const AxisPixels& axis_;
  double sign_ = 1, guessScale_ = 0;
  double wLo_ = 0, wHi_ = 0;
  std::int64_t first_ = 0, last_ = 0;
  std::vector<double> edges_;  // edges_[p - first_]: the first w of pixel p, then the first beyond the range
  bool made_ = false;
  double lo_ = 0, hi_ = 0;  // the values of the last pixel, lo <= w < hi; none at first
  std::int64_t pixel_ = 0;
};

}  // namespace veltrana
