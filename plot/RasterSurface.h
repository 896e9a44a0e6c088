// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A drawing surface over a 32-bit pixel buffer laid out as 0xFFRRGGBB per pixel (the RGB32 layout of
// the Qt image), with its own integer line rasteriser and clipping. It draws no glyphs: TextOut
// records the call and fills a fixed-size text cell, so that labels can be checked without fonts.
#include <cstdint>
#include <string>
#include <vector>

#include "plot/ColumnSpans.h"
#include "plot/Surface.h"

namespace veltrana {

// What GetPixel answers outside the picture.
constexpr Color kNoColor = 0xFFFFFFFF;

// The text cell of the raster surface: a box of kTextCharWidth per character and kTextHeight.
constexpr int kTextCharWidth = 6;
constexpr int kTextHeight = 13;

class RasterSurface : public Surface, public ColumnSpans {
 public:
  struct TextCall {
    std::int64_t X, Y;
    std::string Text;
  };

  // Owns a buffer of width x height pixels, initially white.
  RasterSurface(int width, int height);
  // Draws into foreign pixels, which must outlive the surface; bytesPerLine is the row stride.
  RasterSurface(std::uint32_t* pixels, int width, int height, int bytesPerLine);
  // A copy of a surface that owns its buffer owns a copy of the pixels; one over foreign pixels
  // draws into the same pixels. Moving keeps the buffer where it is.
  RasterSurface(const RasterSurface& other);
  RasterSurface& operator=(const RasterSurface& other);
  RasterSurface(RasterSurface&&) = default;
  RasterSurface& operator=(RasterSurface&&) = default;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void MoveTo(std::int64_t x, std::int64_t y) override;
  void LineTo(std::int64_t x, std::int64_t y) override;
  void SetPixel(std::int64_t x, std::int64_t y, Color c) override;
  Color GetPixel(std::int64_t x, std::int64_t y) const override;
  void FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) override;
  // Records the call and, with a solid brush, fills the fixed-size text cell with the brush colour.
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override;

  // The rows of the starting points and those of the last segment up to its end, which a segment
  // leaves out.
  void FillColumn(std::int64_t x, std::int64_t startLo, std::int64_t startHi, std::int64_t end) override;

  // Every TextOut so far, in order.
  const std::vector<TextCall>& Texts() const { return texts_; }
  void ClearTexts() { texts_.clear(); }

  std::int64_t PenX() const { return penX_; }
  std::int64_t PenY() const { return penY_; }

  // The pixels of [left, right) x [top, bottom) that lie in the picture, row by row.
  std::vector<std::uint32_t> PixelsIn(std::int64_t left, std::int64_t top, std::int64_t right,
                                      std::int64_t bottom) const;

  std::uint32_t* Bits() { return pixels_; }
  const std::uint32_t* Bits() const { return pixels_; }
  int BytesPerLine() const { return bytesPerLine_; }

  // Platform colour $00BBGGRR to the pixel value 0xFFRRGGBB and back.
  static std::uint32_t ToPixel(Color c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
  }
  static Color FromPixel(std::uint32_t p) {
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
  }

 protected:
  // Lines, pixels and text cells set their pixels whatever these held: a tick drawn again over
  // itself changes nothing.
  bool RedrawTick(const TickMark&) override { return false; }

  void RecordText(std::int64_t x, std::int64_t y, const std::string& text) {
    texts_.push_back(TextCall{x, y, text});
  }
  std::uint32_t* Row(std::int64_t y) const {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels_) + y * bytesPerLine_);
  }

 private:
  // Sets `count` pixels of a line from major coordinate m, minor v, with error term u.
  template <typename U>
  void Walk(std::int64_t m, std::int64_t v, std::int64_t count, int ms, int vs, bool xMajor, U u, U twoMinor,
            U twoMajor);

  std::vector<std::uint32_t> own_;
  std::uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0, bytesPerLine_ = 0;
  std::int64_t penX_ = 0, penY_ = 0;
  std::vector<TextCall> texts_;
};

}  // namespace veltrana
