// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/SvgSurface.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "plot/XmlText.h"

namespace veltrana {

namespace {

// Commands in one path: renderers refuse longer paths (Qt's stops at 32767 elements and draws
// only the first ones), so a longer line goes on in the next path.
constexpr int kMaxPathCommands = 8192;

// Geometry is kept within this many pixels around the picture: anything further is invisible, and
// renderers that compute in single precision misplace very large coordinates.
constexpr double kReach = 2;

// Up to three decimals, without trailing zeros; pixel centres come out as "12.5". Always with a
// point, whatever the locale says.
std::string Number(double v) {
  char buffer[400];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 3).ptr;
  std::string s(buffer, end);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

// Clips the segment (x0, y0)-(x1, y1) to the box [lo, hi] in both directions (Liang-Barsky), in
// extended precision, which holds every 64-bit coordinate exactly. False when nothing of it, or
// only a point, is left.
using Wide = long double;
bool ClipSegment(Wide& x0, Wide& y0, Wide& x1, Wide& y1, Wide loX, Wide loY, Wide hiX, Wide hiY) {
  Wide t0 = 0, t1 = 1;
  const Wide dx = x1 - x0, dy = y1 - y0;
  const Wide p[4] = {-dx, dx, -dy, dy};
  const Wide q[4] = {x0 - loX, hiX - x0, y0 - loY, hiY - y0};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const Wide t = q[k] / p[k];
    if (p[k] < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  const Wide sx = x0, sy = y0;
  x0 = sx + t0 * dx, y0 = sy + t0 * dy;
  x1 = sx + t1 * dx, y1 = sy + t1 * dy;
  // Rounded to what the document writes, a point would still be drawn as a square cap.
  return Number(static_cast<double>(x0)) != Number(static_cast<double>(x1)) ||
         Number(static_cast<double>(y0)) != Number(static_cast<double>(y1));
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t s;
  return __builtin_add_overflow(a, b, &s) ? (b > 0 ? INT64_MAX : INT64_MIN) : s;
}

}  // namespace

TextBox FixedCellMeasure(const FontState&, const std::string& text) {
  return TextBox{static_cast<int>(std::min<std::size_t>(text.size(), 1 << 20)) * 6, 13, 10};
}

std::string SvgColour(Color c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
  return buffer;
}

SvgSurface::SvgSurface(int width, int height, TextMeasure measure)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), measure_(std::move(measure)) {}

void SvgSurface::MoveTo(std::int64_t x, std::int64_t y) {
  penX_ = x;
  penY_ = y;
}

// The raster surface sets the pixels of the segment that lie nearest to the line between the two
// end pixels' centres; the path runs along that line. Square caps cover the first pixel whole.
void SvgSurface::LineTo(std::int64_t x, std::int64_t y) {
  const std::int64_t x0 = penX_, y0 = penY_;
  penX_ = x;
  penY_ = y;
  if (x0 == x && y0 == y) return;  // the end pixel is left out, so nothing is drawn
  Segment(static_cast<long double>(x0), static_cast<long double>(y0), static_cast<long double>(x),
          static_cast<long double>(y));
}

void SvgSurface::Segment(long double x0, long double y0, long double x1, long double y1) {
  Wide wx0 = static_cast<Wide>(x0) + 0.5L, wy0 = static_cast<Wide>(y0) + 0.5L;
  Wide wx1 = static_cast<Wide>(x1) + 0.5L, wy1 = static_cast<Wide>(y1) + 0.5L;
  if (!ClipSegment(wx0, wy0, wx1, wy1, -kReach, -kReach, width_ + kReach, height_ + kReach)) return;
  const double ax = static_cast<double>(wx0), ay = static_cast<double>(wy0);
  const double bx = static_cast<double>(wx1), by = static_cast<double>(wy1);
  const int penWidth = std::max(Pen.Width, 1);
  if (pathOpen_ && (pathColour_ != Pen.Colour || pathWidth_ != penWidth || pathCommands_ >= kMaxPathCommands))
    EndPath();
  if (!pathOpen_) {
    body_ += "<path stroke=\"" + SvgColour(Pen.Colour) + "\" stroke-width=\"" + std::to_string(penWidth) +
             "\" d=\"";
    pathOpen_ = true;
    pathColour_ = Pen.Colour;
    pathWidth_ = penWidth;
    pathCommands_ = 0;
    body_ += "M" + Number(ax) + " " + Number(ay);
    ++pathCommands_;
  } else if (ax != pathEndX_ || ay != pathEndY_) {
    body_ += "M" + Number(ax) + " " + Number(ay);
    ++pathCommands_;
  }
  body_ += "L" + Number(bx) + " " + Number(by);
  ++pathCommands_;
  pathEndX_ = bx;
  pathEndY_ = by;
}

void SvgSurface::EndPath() {
  if (!pathOpen_) return;
  body_ += "\"/>\n";
  pathOpen_ = false;
}

void SvgSurface::Rect(double left, double top, double right, double bottom, Color c) {
  left = std::max(left, -kReach), top = std::max(top, -kReach);
  right = std::min(right, width_ + kReach), bottom = std::min(bottom, height_ + kReach);
  if (left >= right || top >= bottom) return;
  EndPath();
  body_ += "<rect x=\"" + Number(left) + "\" y=\"" + Number(top) + "\" width=\"" + Number(right - left) +
           "\" height=\"" + Number(bottom - top) + "\" fill=\"" + SvgColour(c) + "\"/>\n";
}

void SvgSurface::SetPixel(std::int64_t x, std::int64_t y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Rect(static_cast<double>(x), static_cast<double>(y), static_cast<double>(x) + 1, static_cast<double>(y) + 1, c);
}

void SvgSurface::FillRuns(const std::vector<PixelRun>& runs, Color c) {
  EndPath();
  int commands = 0;
  for (const PixelRun& r : runs) {
    if (r.Length <= 0 || r.Row < 0 || r.Row >= height_ || r.Left >= width_ || r.Left + r.Length <= 0) continue;
    const std::int64_t left = std::max<std::int64_t>(r.Left, 0);
    const std::int64_t length = std::min<std::int64_t>(r.Left + r.Length, width_) - left;
    if (commands == 0) body_ += "<path fill=\"" + SvgColour(c) + "\" d=\"";
    const std::string l = std::to_string(length);
    body_ += "M" + std::to_string(left) + " " + std::to_string(r.Row) + "h" + l + "v1h-" + l + "z";
    commands += 5;
    if (commands >= kMaxPathCommands) {
      body_ += "\"/>\n";
      commands = 0;
    }
  }
  if (commands > 0) body_ += "\"/>\n";
}

void SvgSurface::FillBoxes(const std::vector<PixelBox>& boxes, Color c) {
  EndPath();
  int commands = 0;
  for (const PixelBox& b : boxes) {
    const double left = std::max<double>(static_cast<double>(b.Left), -kReach);
    const double top = std::max<double>(static_cast<double>(b.Top), -kReach);
    const double right = std::min<double>(static_cast<double>(b.Right), width_ + kReach);
    const double bottom = std::min<double>(static_cast<double>(b.Bottom), height_ + kReach);
    if (left >= right || top >= bottom) continue;
    if (commands == 0) body_ += "<path fill=\"" + SvgColour(c) + "\" d=\"";
    body_ += "M" + Number(left) + " " + Number(top) + "H" + Number(right) + "V" + Number(bottom) + "H" +
             Number(left) + "z";
    commands += 5;
    if (commands >= kMaxPathCommands) {
      body_ += "\"/>\n";
      commands = 0;
    }
  }
  if (commands > 0) body_ += "\"/>\n";
}

Color SvgSurface::GetPixel(std::int64_t, std::int64_t) const { return kNoPixel; }

void SvgSurface::FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  Rect(static_cast<double>(left), static_cast<double>(top), static_cast<double>(right),
       static_cast<double>(bottom), Brush.Colour);
}

std::int64_t SvgSurface::TextWidth(const std::string& text) const { return measure_(Font, text).Width; }

void SvgSurface::TextOut(std::int64_t x, std::int64_t y, const std::string& text) {
  const TextBox box = measure_(Font, text);
  const std::int64_t right = SaturatingAdd(x, box.Width), bottom = SaturatingAdd(y, box.Height);
  // Text wholly outside the picture is left out, with its cell.
  if (x >= width_ || y >= height_ || right <= 0 || bottom <= 0) return;
  if (Brush.Style == BrushStyle::Solid)
    Rect(static_cast<double>(x), static_cast<double>(y), static_cast<double>(right), static_cast<double>(bottom),
         Brush.Colour);
  EndPath();
  // The font's size in points at 96 pixels an inch, the picture's resolution.
  body_ += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(SaturatingAdd(y, box.Ascent)) +
           "\" font-family=\"" + EscapeXml(Font.Name) + "\" font-size=\"" + Number(Font.Size * 96.0 / 72.0) +
           "\" fill=\"" + SvgColour(Font.Colour) + "\" xml:space=\"preserve\">" + EscapeXml(text) + "</text>\n";
}

std::string SvgSurface::Document() const {
  const std::string w = std::to_string(width_), h = std::to_string(height_);
  std::string doc =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
      "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  doc.reserve(doc.size() + body_.size() + 200);
  doc += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
  doc += "<g fill=\"none\" stroke-linecap=\"square\" stroke-linejoin=\"round\">\n";
  doc += body_;
  if (pathOpen_) doc += "\"/>\n";
  doc += "</g>\n</svg>\n";
  return doc;
}

}  // namespace veltrana
