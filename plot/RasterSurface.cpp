#include "plot/RasterSurface.h"

#include <algorithm>

namespace veltrana {

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

}  // namespace

RasterSurface::RasterSurface(int width, int height)
    : own_(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)),
           0xFFFFFFFFu),
      pixels_(own_.data()),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      bytesPerLine_(std::max(width, 0) * 4) {}

RasterSurface::RasterSurface(std::uint32_t* pixels, int width, int height, int bytesPerLine)
    : pixels_(pixels), width_(width), height_(height), bytesPerLine_(bytesPerLine) {}

void RasterSurface::MoveTo(std::int64_t x, std::int64_t y) {
  penX_ = x;
  penY_ = y;
}

// The segment's pixels are those of the unclipped line: step i = 0 .. n-1 along the major axis
// (n = the major length, so the end pixel is left out) with the minor offset
// floor(i*minor/major + 1/2), halves away from the start. Only the steps that can fall inside the
// picture are visited, and the arithmetic is exact in 128 bits for any 64-bit ends.
void RasterSurface::LineTo(std::int64_t x, std::int64_t y) {
  const std::int64_t x0 = penX_, y0 = penY_;
  penX_ = x;
  penY_ = y;
  if (width_ <= 0 || height_ <= 0) return;

  const i128 dx = static_cast<i128>(x) - x0, dy = static_cast<i128>(y) - y0;
  const std::uint64_t adx = static_cast<std::uint64_t>(dx < 0 ? -dx : dx);
  const std::uint64_t ady = static_cast<std::uint64_t>(dy < 0 ? -dy : dy);
  const bool xMajor = adx >= ady;
  const std::uint64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  if (major == 0) return;

  const i128 m0 = xMajor ? x0 : y0, v0 = xMajor ? y0 : x0;
  const int ms = (xMajor ? dx : dy) < 0 ? -1 : 1, vs = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const i128 mSize = xMajor ? width_ : height_, vSize = xMajor ? height_ : width_;

  // Steps whose major coordinate lies inside the picture.
  i128 iLo = 0, iHi = static_cast<i128>(major) - 1;
  if (ms > 0) {
    iLo = std::max(iLo, -m0);
    iHi = std::min(iHi, mSize - 1 - m0);
  } else {
    iLo = std::max(iLo, m0 - (mSize - 1));
    iHi = std::min(iHi, m0);
  }
  if (iLo > iHi) return;

  auto offsetAt = [&](u128 i, u128& q, u128& r) {
    const u128 p = i * minor;
    q = p / major;
    r = p % major;
  };
  auto minorAt = [&](u128 q, u128 r) -> i128 {
    const i128 off = static_cast<i128>(q + (2 * r >= major ? 1 : 0));
    return v0 + vs * off;
  };

  u128 q, r;
  offsetAt(static_cast<u128>(iHi), q, r);
  const i128 vLast = minorAt(q, r);
  offsetAt(static_cast<u128>(iLo), q, r);
  const i128 vFirst = minorAt(q, r);
  // The minor coordinate is monotone, so both ends beyond one side means nothing is visible.
  if ((vFirst < 0 && vLast < 0) || (vFirst >= vSize && vLast >= vSize)) return;

  const std::uint32_t colour = ToPixel(Pen.Colour);
  const i128 count = iHi - iLo + 1;
  i128 m = m0 + ms * iLo;
  for (i128 k = 0; k < count; ++k) {
    const i128 v = minorAt(q, r);
    if (v >= 0 && v < vSize) {
      if (xMajor)
        Row(static_cast<std::int64_t>(v))[static_cast<std::int64_t>(m)] = colour;
      else
        Row(static_cast<std::int64_t>(m))[static_cast<std::int64_t>(v)] = colour;
    } else if ((vs > 0 && v >= vSize) || (vs < 0 && v < 0)) {
      break;  // passed beyond the far side
    }
    m += ms;
    r += minor;
    if (r >= major) {
      r -= major;
      ++q;
    }
  }
}

void RasterSurface::SetPixel(std::int64_t x, std::int64_t y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Row(y)[x] = ToPixel(c);
}

Color RasterSurface::GetPixel(std::int64_t x, std::int64_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kNoColor;
  return FromPixel(Row(y)[x]);
}

void RasterSurface::FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  const std::int64_t l = std::max<std::int64_t>(left, 0), t = std::max<std::int64_t>(top, 0);
  const std::int64_t rr = std::min<std::int64_t>(right, width_), b = std::min<std::int64_t>(bottom, height_);
  if (l >= rr || t >= b) return;
  const std::uint32_t colour = ToPixel(Brush.Colour);
  for (std::int64_t yy = t; yy < b; ++yy) std::fill(Row(yy) + l, Row(yy) + rr, colour);
}

void RasterSurface::TextOut(std::int64_t x, std::int64_t y, const std::string& text) {
  RecordText(x, y, text);
  if (Brush.Style == BrushStyle::Solid) {
    const std::int64_t w = static_cast<std::int64_t>(text.size()) * kTextCharWidth;
    // Saturate so that a cell far outside the picture cannot overflow.
    auto add = [](std::int64_t a, std::int64_t b) {
      std::int64_t s;
      return __builtin_add_overflow(a, b, &s) ? (b > 0 ? INT64_MAX : INT64_MIN) : s;
    };
    FillRect(x, y, add(x, w), add(y, kTextHeight));
  }
}

}  // namespace veltrana
