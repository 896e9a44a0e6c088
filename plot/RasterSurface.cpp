// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/RasterSurface.h"

#include <algorithm>
#include <utility>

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

RasterSurface::RasterSurface(const RasterSurface& other)
    : Surface(other),
      own_(other.own_),
      pixels_(other.own_.empty() ? other.pixels_ : own_.data()),
      width_(other.width_),
      height_(other.height_),
      bytesPerLine_(other.bytesPerLine_),
      penX_(other.penX_),
      penY_(other.penY_),
      texts_(other.texts_) {}

RasterSurface& RasterSurface::operator=(const RasterSurface& other) {
  if (this != &other) {
    RasterSurface copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void RasterSurface::MoveTo(std::int64_t x, std::int64_t y) {
  penX_ = x;
  penY_ = y;
}

// The segment's pixels are those of the unclipped line: step i = 0 .. n-1 along the major axis
// (n = the major length, so the end pixel is left out) with the minor offset
// floor(i*minor/major + 1/2), halves away from the start. Only the steps that can fall inside the
// picture are visited; the start of the walk is found exactly in 128 bits for any 64-bit ends.
void RasterSurface::LineTo(std::int64_t x, std::int64_t y) {
  const std::int64_t x0 = penX_, y0 = penY_;
  penX_ = x;
  penY_ = y;
  if (width_ <= 0 || height_ <= 0) return;

  // Both ends inside the picture: nothing to clip, the walk starts at step 0, whose minor offset is
  // 0 and whose error term is the major length. The many short segments of a dense curve go here.
  if (x0 >= 0 && x0 < width_ && y0 >= 0 && y0 < height_ && x >= 0 && x < width_ && y >= 0 && y < height_) {
    const std::int64_t ddx = x - x0, ddy = y - y0;
    const auto adx = static_cast<std::uint64_t>(ddx < 0 ? -ddx : ddx);
    const auto ady = static_cast<std::uint64_t>(ddy < 0 ? -ddy : ddy);
    const bool xMajor = adx >= ady;
    const std::uint64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    if (major == 0) return;
    const int ms = (xMajor ? ddx : ddy) < 0 ? -1 : 1, vs = (xMajor ? ddy : ddx) < 0 ? -1 : 1;
    Walk<std::uint64_t>(xMajor ? x0 : y0, xMajor ? y0 : x0, static_cast<std::int64_t>(major), ms, vs, xMajor, major,
                        2 * minor, 2 * major);
    return;
  }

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

  // Minor coordinate at step i, with u = (2*i*minor + major) mod 2*major, the walk's error term.
  auto minorAt = [&](i128 i, u128& u) -> i128 {
    const u128 p = static_cast<u128>(i) * minor;
    const u128 q = p / major, r = p % major;
    u = 2 * r + major;
    const bool carry = u >= 2 * static_cast<u128>(major);
    if (carry) u -= 2 * static_cast<u128>(major);
    return v0 + vs * static_cast<i128>(q + carry);
  };
  u128 u;
  const i128 vLast = minorAt(iHi, u);
  const i128 vFirst = minorAt(iLo, u);
  // The minor coordinate is monotone, so both ends beyond one side means nothing is visible.
  // Otherwise both lie within one picture size of it, as the walk is at most that long.
  if ((vFirst < 0 && vLast < 0) || (vFirst >= vSize && vLast >= vSize)) return;

  const auto m = static_cast<std::int64_t>(m0 + ms * iLo), v = static_cast<std::int64_t>(vFirst);
  const auto count = static_cast<std::int64_t>(iHi - iLo + 1);
  if (major < (std::uint64_t{1} << 62))  // the error term then fits 64 bits
    Walk<std::uint64_t>(m, v, count, ms, vs, xMajor, static_cast<std::uint64_t>(u), 2 * minor, 2 * major);
  else
    Walk<u128>(m, v, count, ms, vs, xMajor, u, 2 * static_cast<u128>(minor), 2 * static_cast<u128>(major));
}

template <typename U>
void RasterSurface::Walk(std::int64_t m, std::int64_t v, std::int64_t count, int ms, int vs, bool xMajor, U u,
                         U twoMinor, U twoMajor) {
  const std::uint32_t colour = ToPixel(Pen.Colour);
  const std::int64_t vSize = xMajor ? height_ : width_;
  for (std::int64_t k = 0; k < count; ++k) {
    if (v >= 0 && v < vSize) {
      if (xMajor)
        Row(v)[m] = colour;
      else
        Row(m)[v] = colour;
    } else if (vs > 0 ? v >= vSize : v < 0) {
      break;  // passed beyond the far side
    }
    m += ms;
    u += twoMinor;
    if (u >= twoMajor) {
      u -= twoMajor;
      v += vs;
    }
  }
}

void RasterSurface::FillColumn(std::int64_t x, std::int64_t startLo, std::int64_t startHi, std::int64_t end) {
  if (x < 0 || x >= width_) return;
  const std::int64_t y0 = end < startLo ? end + 1 : startLo, y1 = end > startHi ? end - 1 : startHi;
  const std::int64_t top = std::max<std::int64_t>(y0, 0);
  const std::int64_t bottom = std::min<std::int64_t>(y1, height_ - 1);
  const std::uint32_t colour = ToPixel(Pen.Colour);
  for (std::int64_t y = top; y <= bottom; ++y) Row(y)[x] = colour;
}

void RasterSurface::SetPixel(std::int64_t x, std::int64_t y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Row(y)[x] = ToPixel(c);
}

Color RasterSurface::GetPixel(std::int64_t x, std::int64_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kNoColor;
  return FromPixel(Row(y)[x]);
}

std::vector<std::uint32_t> RasterSurface::PixelsIn(std::int64_t left, std::int64_t top, std::int64_t right,
                                                   std::int64_t bottom) const {
  const std::int64_t l = std::max<std::int64_t>(left, 0), t = std::max<std::int64_t>(top, 0);
  const std::int64_t r = std::min<std::int64_t>(right, width_), b = std::min<std::int64_t>(bottom, height_);
  std::vector<std::uint32_t> pixels;
  if (l >= r || t >= b) return pixels;
  pixels.reserve(static_cast<std::size_t>((r - l) * (b - t)));
  for (std::int64_t y = t; y < b; ++y) pixels.insert(pixels.end(), Row(y) + l, Row(y) + r);
  return pixels;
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
