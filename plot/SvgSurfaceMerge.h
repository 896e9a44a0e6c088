// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a vector drawing of a picture needs to hold is bounded by the picture, not by the calls
// that drew it: this surface collects the drawing calls, keeps only what the pixels can show,
// and hands that on to the SVG surface when the drawing is finished.
//
// - Consecutive segments within one pixel column (a dense curve) become one vertical span, with
//   the points where the line enters and leaves the column: the same pixels are covered.
// - A segment drawn again in the same stroke, and a pixel set again in a row of pixels of one
//   colour, are left out.
// - An element wholly under a later opaque rectangle (a filled rectangle, the cell of a text with
//   a solid brush) is left out, and so is an element drawn again right after itself when drawing
//   it twice looks as drawing it once (a rectangle, a pixel, a text on its cell, a stroke of
//   horizontal and vertical segments): a run of ticks closer than a pixel keeps one tick and one
//   label, and the tick once more where its first draw went on a stroke still open.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "plot/SvgSurface.h"

namespace veltrana {

class MergingSurface : public Surface {
 public:
  MergingSurface(SvgSurface& target, TextMeasure measure);

  int Width() const override { return target_.Width(); }
  int Height() const override { return target_.Height(); }
  void MoveTo(std::int64_t x, std::int64_t y) override;
  void LineTo(std::int64_t x, std::int64_t y) override;
  void SetPixel(std::int64_t x, std::int64_t y, Color c) override;
  Color GetPixel(std::int64_t x, std::int64_t y) const override { return target_.GetPixel(x, y); }
  void FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) override;
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override;
  std::int64_t TextWidth(const std::string& text) const override;

  // Hands what is kept to the target, in drawing order.
  void Finish();

 protected:
  // What is kept after a tick drawn again is a fixed rule of what was kept before: the tick is
  // drawn again while that changes what is kept (a label on its cell: once or twice).
  bool RedrawTick(const TickMark& tick) override;

 private:
  struct Point {
    std::int64_t X, Y;
    bool operator==(const Point&) const = default;
  };
  struct Segment {
    Point A, B;
    bool operator==(const Segment&) const = default;
  };
  struct SegmentHash {
    std::size_t operator()(const Segment& s) const;
  };
  enum class Kind { Stroke, Pixels, Fill, Text };
  struct Box {
    long double Left, Top, Right, Bottom;
    bool Within(const Box& b) const {
      return Left >= b.Left && Top >= b.Top && Right <= b.Right && Bottom <= b.Bottom;
    }
    bool Meets(const Box& b) const { return Left < b.Right && b.Left < Right && Top < b.Bottom && b.Top < Bottom; }
    bool operator==(const Box&) const = default;
  };
  struct Element {
    explicit Element(Kind what) : What(what) {}
    Kind What;
    Color Colour = 0;
    int Width = 1;
    std::vector<Segment> Segments;  // a stroke
    std::vector<Point> Pixels;      // pixels, in the order set
    std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // a fill
    std::int64_t X = 0, Y = 0;                              // a text
    std::string Text;
    FontState Font;
    BrushState Brush;
    Box Extent{};
    bool Covers = false;        // opaque over its whole extent
    bool SameWhenTwice = false;  // drawing it twice in a row shows what drawing it once shows
    bool operator==(const Element& e) const;
  };

  void AddSegment(Point a, Point b);
  void FlushRun();
  void CloseStroke();
  void ClosePixels();
  void Keep(Element e);
  bool DrawnAlready(const Element& e, std::size_t end) const;
  static bool Identical(const Element& a, const Element& b);
  void DrawInto(const Element& e);

  SvgSurface& target_;
  TextMeasure measure_;
  std::int64_t penX_ = 0, penY_ = 0;
  std::vector<Element> kept_;
  std::size_t lowestChanged_ = 0;  // no element of kept_ below this index changed since it was set

  // The open stroke: segments of one colour and width, and the column run of its last points.
  bool strokeOpen_ = false;
  Element stroke_{Kind::Stroke};
  std::unordered_set<Segment, SegmentHash> strokeSegments_;
  bool runOpen_ = false;
  bool hasPrevious_ = false;
  Point previous_{0, 0};
  std::int64_t runX_ = 0, runFirst_ = 0, runMin_ = 0, runMax_ = 0, runLast_ = 0;

  // The open row of pixels of one colour.
  bool pixelsOpen_ = false;
  Element pixels_{Kind::Pixels};
  std::unordered_set<std::uint64_t> pixelSet_;
};

}  // namespace veltrana
