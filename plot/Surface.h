// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The drawing surface every plot routine draws on: the few operations of a picture's canvas.
// Pixel (0, 0) is the top-left corner; coordinates outside the picture are clipped by the surface.
#include <cstdint>
#include <string>

namespace veltrana {

// 24-bit colour laid out as $00BBGGRR.
using Color = std::uint32_t;
constexpr Color clBlack = 0x000000;
constexpr Color clWhite = 0xFFFFFF;
constexpr Color clRed = 0x0000FF;
constexpr Color clGreen = 0x008000;
constexpr Color clBlue = 0xFF0000;
constexpr Color clPurple = 0x800080;
constexpr Color clTeal = 0x808000;
constexpr Color clGray = 0x808080;
constexpr Color clLime = 0x00FF00;
constexpr Color clAqua = 0xFFFF00;
constexpr Color clFuchsia = 0xFF00FF;
constexpr Color clMaroon = 0x000080;
constexpr Color clSilver = 0xC0C0C0;

enum class PenStyle { Solid };
enum class BrushStyle { Solid, Clear };

struct PenState {
  Color Colour = clBlack;
  PenStyle Style = PenStyle::Solid;
  int Width = 1;
};
struct BrushState {
  Color Colour = clWhite;
  BrushStyle Style = BrushStyle::Solid;
};
struct FontState {
  std::string Name = "Arial";
  int Size = 8;             // points
  Color Colour = clBlack;  // the text's colour
};

// A tick of an axis: the segment from (X, Y) to (ToX, ToY) in the pen colour, then its label with
// its top-left corner at (LabelX, LabelY).
struct TickMark {
  std::int64_t X = 0, Y = 0, ToX = 0, ToY = 0, LabelX = 0, LabelY = 0;
  std::string Label;
};

class Surface {
 public:
  virtual ~Surface() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Sets the current pen position.
  virtual void MoveTo(std::int64_t x, std::int64_t y) = 0;
  // A segment in the pen colour from the pen position to (x, y), that end pixel excluded.
  virtual void LineTo(std::int64_t x, std::int64_t y) = 0;
  virtual void SetPixel(std::int64_t x, std::int64_t y, Color c) = 0;
  virtual Color GetPixel(std::int64_t x, std::int64_t y) const = 0;
  // Fills with the brush colour: left and top edges included, right and bottom excluded.
  virtual void FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) = 0;
  // Text in the font with its top-left corner at (x, y); a solid brush first fills the text cell.
  virtual void TextOut(std::int64_t x, std::int64_t y, const std::string& text) = 0;
  // The width in pixels TextOut gives the text in the current font; a surface without glyphs
  // reserves six pixels a character.
  virtual std::int64_t TextWidth(const std::string& text) const {
    std::int64_t characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters * 6;
  }

  // The tick drawn `count` times in a row, each time as MoveTo, LineTo and TextOut draw it. A tick
  // drawn again changes the picture by a fixed rule of what the picture holds, so once drawing it
  // again changes nothing, no later draw does: the drawing stops there.
  void DrawTick(const TickMark& tick, std::uint64_t count) {
    if (count == 0) return;
    DrawTickOnce(tick);
    for (std::uint64_t drawn = 1; drawn < count && RedrawTick(tick); ++drawn) {
    }
  }

  // Pen, brush and font persist between drawing routines; nothing saves or restores them.
  PenState Pen;
  BrushState Brush;
  FontState Font;

 protected:
  void DrawTickOnce(const TickMark& tick) {
    MoveTo(tick.X, tick.Y);
    LineTo(tick.ToX, tick.ToY);
    TextOut(tick.LabelX, tick.LabelY, tick.Label);
  }
  // Called right after the tick was drawn: draws it once more and tells whether that changed what
  // the surface holds. A surface that knows drawing it again changes nothing answers false without
  // drawing; one that cannot tell draws and answers true, so that every draw is made.
  virtual bool RedrawTick(const TickMark& tick) {
    DrawTickOnce(tick);
    return true;
  }
};

}  // namespace veltrana
