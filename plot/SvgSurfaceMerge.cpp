// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/SvgSurfaceMerge.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace veltrana {

namespace {

// How far back a new opaque element looks for what it covers: the last tick and its label, a few
// labels drawn at one place.
constexpr std::size_t kCoverReach = 16;

std::int64_t Lower(std::int64_t a, std::int64_t b) { return a < b ? a : b; }
std::int64_t Higher(std::int64_t a, std::int64_t b) { return a < b ? b : a; }

}  // namespace

std::size_t MergingSurface::SegmentHash::operator()(const Segment& s) const {
  std::uint64_t h = 1469598103934665603ull;
  for (const std::int64_t v : {s.A.X, s.A.Y, s.B.X, s.B.Y}) {
    h ^= static_cast<std::uint64_t>(v);
    h *= 1099511628211ull;
    h ^= h >> 29;
  }
  return static_cast<std::size_t>(h);
}

bool MergingSurface::Element::operator==(const Element& e) const {
  if (What != e.What) return false;
  switch (What) {
    case Kind::Stroke:
      return Colour == e.Colour && Width == e.Width && Segments == e.Segments;
    case Kind::Pixels:
      return Colour == e.Colour && Pixels == e.Pixels;
    case Kind::Fill:
      return Colour == e.Colour && Left == e.Left && Top == e.Top && Right == e.Right && Bottom == e.Bottom;
    case Kind::Text:
      return X == e.X && Y == e.Y && Text == e.Text && Font.Name == e.Font.Name && Font.Size == e.Font.Size &&
             Brush.Style == e.Brush.Style && Brush.Colour == e.Brush.Colour;
  }
  return false;
}

MergingSurface::MergingSurface(SvgSurface& target, TextMeasure measure)
    : target_(target), measure_(std::move(measure)) {}

void MergingSurface::MoveTo(std::int64_t x, std::int64_t y) {
  penX_ = x;
  penY_ = y;
}

void MergingSurface::LineTo(std::int64_t x, std::int64_t y) {
  const std::int64_t x0 = penX_, y0 = penY_;
  penX_ = x;
  penY_ = y;
  if (x0 == x && y0 == y) return;  // nothing is drawn
  const int width = std::max(Pen.Width, 1);
  if (strokeOpen_ && (stroke_.Colour != Pen.Colour || stroke_.Width != width)) CloseStroke();
  if (!strokeOpen_) {
    ClosePixels();
    stroke_ = Element{Kind::Stroke};
    stroke_.Colour = Pen.Colour;
    stroke_.Width = width;
    strokeOpen_ = true;
  }
  // A line that does not go on from the last point starts a run of its own.
  if (!runOpen_ || x0 != runX_ || y0 != runLast_) {
    FlushRun();
    hasPrevious_ = false;
    runOpen_ = true;
    runX_ = x0;
    runFirst_ = runMin_ = runMax_ = runLast_ = y0;
  }
  if (x == runX_) {
    runMin_ = Lower(runMin_, y);
    runMax_ = Higher(runMax_, y);
    runLast_ = y;
    return;
  }
  FlushRun();
  hasPrevious_ = true;
  runOpen_ = true;
  runX_ = x;
  runFirst_ = runMin_ = runMax_ = runLast_ = y;
}

// The run's column is covered from its lowest to its highest point, entered at its first point
// and left at its last.
void MergingSurface::FlushRun() {
  if (!runOpen_) return;
  runOpen_ = false;
  const Point first{runX_, runFirst_};
  if (hasPrevious_) AddSegment(previous_, first);
  Point at = first;
  const auto to = [&](std::int64_t y) {
    const Point p{runX_, y};
    AddSegment(at, p);
    at = p;
  };
  if (runMin_ < Lower(runFirst_, runLast_)) to(runMin_);
  if (runMax_ > Higher(runFirst_, runLast_)) to(runMax_);
  to(runLast_);
  previous_ = Point{runX_, runLast_};
}

void MergingSurface::AddSegment(Point a, Point b) {
  if (a == b) return;
  const Segment s = (a.X < b.X || (a.X == b.X && a.Y < b.Y)) ? Segment{a, b} : Segment{b, a};
  if (!strokeSegments_.insert(s).second) return;  // within one stroke, drawn already
  // Kept in drawing order, so that the path runs on where it can.
  stroke_.Segments.push_back(Segment{a, b});
}

void MergingSurface::CloseStroke() {
  if (!strokeOpen_) return;
  FlushRun();
  hasPrevious_ = false;
  strokeOpen_ = false;
  strokeSegments_.clear();
  if (stroke_.Segments.empty()) return;
  Element e = std::move(stroke_);
  stroke_ = Element{Kind::Stroke};
  std::int64_t l = INT64_MAX, t = INT64_MAX, r = INT64_MIN, b = INT64_MIN;
  bool straight = true;
  for (const Segment& s : e.Segments) {
    l = Lower(l, Lower(s.A.X, s.B.X)), r = Higher(r, Higher(s.A.X, s.B.X));
    t = Lower(t, Lower(s.A.Y, s.B.Y)), b = Higher(b, Higher(s.A.Y, s.B.Y));
    straight = straight && (s.A.X == s.B.X || s.A.Y == s.B.Y);
  }
  // Through the pixel centres, with square caps half the width beyond the ends.
  const long double half = e.Width / 2.0L;
  e.Extent = Box{l + 0.5L - half, t + 0.5L - half, r + 0.5L + half, b + 0.5L + half};
  e.SameWhenTwice = straight;
  Keep(std::move(e));
}

void MergingSurface::ClosePixels() {
  if (!pixelsOpen_) return;
  pixelsOpen_ = false;
  pixelSet_.clear();
  Element e = std::move(pixels_);
  pixels_ = Element{Kind::Pixels};
  std::int64_t l = INT64_MAX, t = INT64_MAX, r = INT64_MIN, b = INT64_MIN;
  for (const Point& p : e.Pixels) l = Lower(l, p.X), r = Higher(r, p.X), t = Lower(t, p.Y), b = Higher(b, p.Y);
  e.Extent = Box{static_cast<long double>(l), static_cast<long double>(t), r + 1.0L, b + 1.0L};
  e.SameWhenTwice = true;
  Keep(std::move(e));
}

void MergingSurface::SetPixel(std::int64_t x, std::int64_t y, Color c) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  CloseStroke();
  if (pixelsOpen_ && pixels_.Colour != c) ClosePixels();
  if (!pixelsOpen_) {
    pixels_ = Element{Kind::Pixels};
    pixels_.Colour = c;
    pixelsOpen_ = true;
  }
  // Pixels of one colour set one after another: the order among them does not matter.
  if (pixelSet_.insert(static_cast<std::uint64_t>(x) << 32 | static_cast<std::uint64_t>(y)).second)
    pixels_.Pixels.push_back(Point{x, y});
}

void MergingSurface::FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  CloseStroke();
  ClosePixels();
  if (left >= right || top >= bottom) return;
  Element e{Kind::Fill};
  e.Colour = Brush.Colour;
  e.Left = left, e.Top = top, e.Right = right, e.Bottom = bottom;
  e.Extent = Box{static_cast<long double>(left), static_cast<long double>(top), static_cast<long double>(right),
                 static_cast<long double>(bottom)};
  e.Covers = true;
  e.SameWhenTwice = true;
  Keep(std::move(e));
}

std::int64_t MergingSurface::TextWidth(const std::string& text) const { return measure_(Font, text).Width; }

void MergingSurface::TextOut(std::int64_t x, std::int64_t y, const std::string& text) {
  CloseStroke();
  ClosePixels();
  Element e{Kind::Text};
  e.X = x, e.Y = y, e.Text = text, e.Font = Font, e.Brush = Brush;
  const TextBox box = measure_(Font, text);
  e.Extent = Box{static_cast<long double>(x), static_cast<long double>(y), static_cast<long double>(x) + box.Width,
                 static_cast<long double>(y) + box.Height};
  // On its cell the text is drawn on a fresh background each time; without one, its edges would
  // be blended twice.
  e.Covers = Brush.Style == BrushStyle::Solid;
  e.SameWhenTwice = e.Covers;
  Keep(std::move(e));
}

// True when `e`, drawn after everything kept, was drawn already among the last elements with
// nothing over it since: drawing it once shows the same.
bool MergingSurface::DrawnAlready(const Element& e, std::size_t end) const {
  if (!e.SameWhenTwice) return false;
  const std::size_t from = end > kCoverReach ? end - kCoverReach : 0;
  for (std::size_t i = end; i-- > from;) {
    if (kept_[i].Extent == e.Extent && kept_[i] == e) return true;
    if (kept_[i].Extent.Meets(e.Extent)) return false;
  }
  return false;
}

void MergingSurface::Keep(Element e) {
  if (e.Covers) {
    // What lies wholly under it is not seen, whatever was drawn between.
    const std::size_t from = kept_.size() > kCoverReach ? kept_.size() - kCoverReach : 0;
    std::size_t out = from;
    for (std::size_t i = from; i < kept_.size(); ++i)
      if (!kept_[i].Extent.Within(e.Extent)) {
        if (out != i) kept_[out] = std::move(kept_[i]);
        ++out;
      } else {
        lowestChanged_ = std::min(lowestChanged_, out);
      }
    const bool removed = out != kept_.size();
    kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(out), kept_.end());
    // What was between may now be drawn twice with nothing over it.
    if (removed && !kept_.empty() && DrawnAlready(kept_.back(), kept_.size() - 1)) {
      kept_.pop_back();
      lowestChanged_ = std::min(lowestChanged_, kept_.size());
    }
  }
  if (!DrawnAlready(e, kept_.size())) {
    lowestChanged_ = std::min(lowestChanged_, kept_.size());
    kept_.push_back(std::move(e));
  }
}

bool MergingSurface::Identical(const Element& a, const Element& b) {
  return a == b && a.Colour == b.Colour && a.Width == b.Width && a.Segments == b.Segments && a.Pixels == b.Pixels &&
         a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom && a.X == b.X &&
         a.Y == b.Y && a.Text == b.Text && a.Font.Name == b.Font.Name && a.Font.Size == b.Font.Size &&
         a.Font.Colour == b.Font.Colour && a.Brush.Colour == b.Brush.Colour && a.Brush.Style == b.Brush.Style &&
         a.Extent == b.Extent && a.Covers == b.Covers && a.SameWhenTwice == b.SameWhenTwice;
}

// After a tick, no stroke or row of pixels is open: what is kept is all there is. A redraw changes
// only elements within the last reach of a cover, which are compared with what they were.
bool MergingSurface::RedrawTick(const TickMark& tick) {
  const std::size_t size = kept_.size(), reach = kCoverReach + 2;
  const std::size_t from = size > reach ? size - reach : 0;
  const std::vector<Element> before(kept_.begin() + static_cast<std::ptrdiff_t>(from), kept_.end());
  lowestChanged_ = SIZE_MAX;
  DrawTickOnce(tick);
  if (lowestChanged_ < from || kept_.size() != size) return true;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!Identical(kept_[from + i], before[i])) return true;
  return false;
}

void MergingSurface::DrawInto(const Element& e) {
  SvgSurface& s = target_;
  switch (e.What) {
    case Kind::Stroke:
      s.Pen.Colour = e.Colour;
      s.Pen.Width = e.Width;
      for (const Segment& g : e.Segments) {
        s.MoveTo(g.A.X, g.A.Y);
        s.LineTo(g.B.X, g.B.Y);
      }
      break;
    case Kind::Pixels: {
      // Row by row, neighbours in a row as one run.
      std::vector<Point> pixels = e.Pixels;
      std::sort(pixels.begin(), pixels.end(), [](Point a, Point b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
      std::vector<SvgSurface::PixelRun> runs;
      for (std::size_t i = 0; i < pixels.size();) {
        std::size_t j = i + 1;
        while (j < pixels.size() && pixels[j].Y == pixels[i].Y && pixels[j].X == pixels[j - 1].X + 1) ++j;
        runs.push_back({pixels[i].X, pixels[i].Y, static_cast<std::int64_t>(j - i)});
        i = j;
      }
      target_.FillRuns(runs, e.Colour);
      break;
    }
    case Kind::Fill:
      s.Brush.Colour = e.Colour;
      s.Brush.Style = BrushStyle::Solid;
      s.FillRect(e.Left, e.Top, e.Right, e.Bottom);
      break;
    case Kind::Text:
      s.Font = e.Font;
      s.Brush = e.Brush;
      s.TextOut(e.X, e.Y, e.Text);
      break;
  }
}

void MergingSurface::Finish() {
  CloseStroke();
  ClosePixels();
  for (const Element& e : kept_) DrawInto(e);
  kept_.clear();
}

}  // namespace veltrana
