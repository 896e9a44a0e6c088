// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Small picture files of every kind, and hostile ones, made byte by byte without the toolkit.
#include <cstdint>
#include <string>
#include <vector>

namespace veltrana::test {

class LittleEndianBytes {
 public:
  LittleEndianBytes& U8(std::uint32_t v) {
    bytes_ += char(v & 0xFF);
    return *this;
  }
  LittleEndianBytes& U16(std::uint32_t v) { return U8(v).U8(v >> 8); }
  LittleEndianBytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  LittleEndianBytes& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
  LittleEndianBytes& Raw(const std::string& s) {
    bytes_ += s;
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// A 24-bit bitmap, red left half and blue right half; height < 0 stores the rows top-down.
inline std::string Bitmap24(std::int32_t width, std::int32_t height) {
  const std::uint32_t rows = height < 0 ? std::uint32_t(-height) : std::uint32_t(height);
  const std::uint32_t stride = (std::uint32_t(width) * 3 + 3) / 4 * 4;
  LittleEndianBytes b;
  b.Raw("BM").U32(54 + stride * rows).U32(0).U32(54);
  b.U32(40).I32(width).I32(height).U16(1).U16(24).U32(0).U32(stride * rows).I32(3780).I32(3780).U32(0).U32(0);
  std::string row(stride, '\0');
  for (std::int32_t x = 0; x < width; ++x) {
    const bool red = x < width / 2;
    row[std::size_t(x) * 3 + 0] = red ? '\0' : '\xFF';  // blue
    row[std::size_t(x) * 3 + 2] = red ? '\xFF' : '\0';  // red
  }
  for (std::uint32_t y = 0; y < rows; ++y) b.Raw(row);
  return b.Bytes();
}

// An 8-bit bitmap header with the given palette (B, G, R, 0 each), compression and pixel data.
inline std::string Bitmap8(std::int32_t width, std::int32_t height, std::uint32_t compression,
                           const std::vector<std::uint32_t>& palette, const std::string& data,
                           std::uint16_t bitCount = 8) {
  const std::uint32_t offBits = 54 + std::uint32_t(palette.size()) * 4;
  LittleEndianBytes b;
  b.Raw("BM").U32(offBits + std::uint32_t(data.size())).U32(0).U32(offBits);
  b.U32(40).I32(width).I32(height).U16(1).U16(bitCount).U32(compression).U32(std::uint32_t(data.size()));
  b.I32(3780).I32(3780).U32(std::uint32_t(palette.size())).U32(0);
  for (std::uint32_t c : palette) b.U32(c);
  b.Raw(data);
  return b.Bytes();
}

// A valid 8-bit bitmap of any size with a white and red palette, all pixels red.
inline std::string PlainBitmap8(std::int32_t width, std::int32_t height) {
  const std::size_t stride = (std::size_t(width) + 3) / 4 * 4;
  return Bitmap8(width, height, 0, {0x00FFFFFF, 0x00FF0000}, std::string(stride * std::size_t(height), '\1'));
}

// Enhanced metafile: header, a solid red brush selected, a rectangle (10, 10)-(90, 40), end of
// file; a 100 x 50 picture.
inline std::string RedRectangleEmf() {
  constexpr std::uint32_t kHeader = 88, kBrush = 24, kSelect = 12, kRectangle = 24, kEof = 20;
  constexpr std::uint32_t kTotal = kHeader + kBrush + kSelect + kRectangle + kEof;
  LittleEndianBytes e;
  e.U32(1).U32(kHeader);                                       // EMR_HEADER
  e.I32(0).I32(0).I32(99).I32(49);                             // bounds, device pixels, inclusive
  e.I32(0).I32(0).I32(2645).I32(1322);                         // frame, 0.01 mm (100 x 50 pixels at 96 dpi)
  e.U32(0x464D4520).U32(0x10000);                              // " EMF", version
  e.U32(kTotal).U32(5).U16(2).U16(0);                          // bytes, records, handles, reserved
  e.U32(0).U32(0).U32(0);                                      // no description, no palette
  e.I32(1024).I32(768).I32(271).I32(203);                      // device in pixels and millimetres (96 dpi)
  e.U32(39).U32(kBrush).U32(1).U32(0).U32(0x000000FF).U32(0);  // EMR_CREATEBRUSHINDIRECT red
  e.U32(37).U32(kSelect).U32(1);                               // EMR_SELECTOBJECT
  e.U32(43).U32(kRectangle).I32(10).I32(10).I32(90).I32(40);   // EMR_RECTANGLE
  e.U32(14).U32(kEof).U32(0).U32(16).U32(kEof);                // EMR_EOF
  return e.Bytes();
}

// The red rectangle with the bounds of its header (which give the picture's size) changed.
inline std::string EmfWithBounds(std::int32_t right, std::int32_t bottom) {
  std::string bytes = RedRectangleEmf();
  LittleEndianBytes bounds;
  bounds.I32(right).I32(bottom);
  bytes.replace(16, 8, bounds.Bytes());
  return bytes;
}

// 132 bytes on which the converter reads past its buffer: a header that fills the file and claims
// a 100-character description at offset 100, and no end record after it.
inline std::string OutOfBoundsEmf() {
  LittleEndianBytes e;
  e.U32(1).U32(132).I32(0).I32(0).I32(99).I32(49).I32(0).I32(0).I32(2645).I32(1322);
  e.U32(0x464D4520).U32(0x10000).U32(132).U32(2).U16(1).U16(0);
  e.U32(100).U32(100).U32(0);
  e.I32(1024).I32(768).I32(271).I32(203).U32(0).U32(0).U32(0);
  std::string bytes = e.Bytes();
  bytes.resize(132, 'A');
  return bytes;
}

// The placeable header of a Windows metafile of 100 x 50 units at 96 units per inch.
inline std::string PlaceableWmfHeader() {
  LittleEndianBytes placeable;
  placeable.U32(0x9AC6CDD7).U16(0).U16(0).U16(0).U16(100).U16(50).U16(96).U32(0);
  std::uint16_t checksum = 0;
  const std::string head = placeable.Bytes();
  for (std::size_t i = 0; i < head.size(); i += 2)
    checksum ^= std::uint16_t(std::uint8_t(head[i]) | (std::uint8_t(head[i + 1]) << 8));
  placeable.U16(checksum);
  return placeable.Bytes();
}

// Windows metafile with a placeable header at 96 units per inch: the same red rectangle.
inline std::string RedRectangleWmf() {

  LittleEndianBytes records;
  records.U32(5).U16(0x020B).U16(0).U16(0);                    // SETWINDOWORG y, x
  records.U32(5).U16(0x020C).U16(50).U16(100);                 // SETWINDOWEXT height, width
  records.U32(7).U16(0x02FC).U16(0).U32(0x000000FF).U16(0);    // CREATEBRUSHINDIRECT solid red
  records.U32(4).U16(0x012D).U16(0);                           // SELECTOBJECT 0
  records.U32(7).U16(0x041B).U16(40).U16(90).U16(10).U16(10);  // RECTANGLE bottom, right, top, left
  records.U32(3).U16(0x0000);                                  // EOF
  const std::uint32_t words = std::uint32_t((18 + records.Bytes().size()) / 2);

  LittleEndianBytes header;
  header.U16(1).U16(9).U16(0x0300).U32(words).U16(1).U32(7).U16(0);
  return PlaceableWmfHeader() + header.Bytes() + records.Bytes();
}

// A 300-byte baseline JPEG whose frame header claims width x height pixels (one grey component).
inline std::string JpegClaiming(std::uint16_t width, std::uint16_t height) {
  auto segment = [](std::uint8_t marker, const std::string& data) {
    const std::size_t n = data.size() + 2;
    return std::string{'\xFF', char(marker), char(n >> 8), char(n & 0xFF)} + data;
  };
  std::string jpeg = "\xFF\xD8";
  jpeg += segment(0xDB, std::string(1, '\0') + std::string(64, '\1'));  // quantisation table 0
  jpeg += segment(0xC0, std::string{'\x08', char(height >> 8), char(height & 0xFF), char(width >> 8),
                                    char(width & 0xFF), '\x01', '\x01', '\x11', '\x00'});
  jpeg += segment(0xC4, std::string(1, '\0') + std::string(1, '\1') + std::string(15, '\0') + std::string(1, '\0'));
  jpeg += segment(0xDA, std::string{'\x01', '\x01', '\x00', '\x00', '\x3F', '\x00'});
  jpeg.resize(298, '\0');
  return jpeg + "\xFF\xD9";
}

}  // namespace veltrana::test
