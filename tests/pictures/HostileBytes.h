// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Pictures that cost much or say too much, made byte by byte for the picture tests: metafiles of
// many records and of hostile texts, icons holding PNG pictures, long run-length bitmaps.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/PictureBytes.h"

namespace veltrana::test {

// An enhanced metafile of the given records after its header, ending with EMR_EOF; 100 x 50 pixels.
inline std::string Emf(const std::vector<std::string>& records) {
  std::string body;
  for (const std::string& r : records) body += r;
  LittleEndianBytes eof;
  eof.U32(14).U32(20).U32(0).U32(16).U32(20);
  body += eof.Bytes();
  const std::uint32_t total = std::uint32_t(88 + body.size());
  LittleEndianBytes e;
  e.U32(1).U32(88).I32(0).I32(0).I32(99).I32(49).I32(0).I32(0).I32(2645).I32(1322);
  e.U32(0x464D4520).U32(0x10000).U32(total).U32(std::uint32_t(records.size() + 2)).U16(4).U16(0);
  e.U32(0).U32(0).U32(0).I32(1024).I32(768).I32(271).I32(203);
  return e.Bytes() + body;
}

inline std::string EmfRecord(std::uint32_t type, const std::string& data) {
  LittleEndianBytes r;
  r.U32(type).U32(std::uint32_t(8 + data.size())).Raw(data);
  return r.Bytes();
}

// EMR_EXTTEXTOUTW of an ASCII text at (x, y).
inline std::string EmfText(std::int32_t x, std::int32_t y, const std::string& text) {
  LittleEndianBytes d;
  d.I32(0).I32(0).I32(99).I32(49).U32(1).U32(0x3F800000).U32(0x3F800000);  // bounds, mode, scales
  d.I32(x).I32(y).U32(std::uint32_t(text.size())).U32(76).U32(0).I32(0).I32(0).I32(99).I32(49).U32(0);
  for (const char c : text) d.U16(std::uint8_t(c));
  if (text.size() % 2) d.U16(0);
  return EmfRecord(84, d.Bytes());
}

// n filled rectangles with a solid brush, the last one over (10, 10)-(90, 40).
inline std::string EmfRectangles(int n) {
  std::vector<std::string> records;
  records.push_back(EmfRecord(39, LittleEndianBytes().U32(1).U32(0).U32(0x000000FF).U32(0).Bytes()));
  records.push_back(EmfRecord(37, LittleEndianBytes().U32(1).Bytes()));
  for (int i = 0; i < n; ++i)
    records.push_back(EmfRecord(43, LittleEndianBytes().I32(10 + i % 7).I32(10).I32(90).I32(40).Bytes()));
  return Emf(records);
}

// A Windows metafile of the given records (each its function and parameters) in a 100 x 50
// window at 96 units an inch, ending with the end record.
struct WmfRecord {
  std::uint16_t function;
  std::string parameters;  // an even number of bytes
};
inline std::string Wmf(const std::vector<WmfRecord>& records) {
  std::vector<WmfRecord> all{{0x020B, LittleEndianBytes().U16(0).U16(0).Bytes()},
                             {0x020C, LittleEndianBytes().U16(50).U16(100).Bytes()}};
  all.insert(all.end(), records.begin(), records.end());
  all.push_back({0x0000, std::string()});
  LittleEndianBytes body;
  std::uint32_t largest = 0;
  for (const WmfRecord& r : all) {
    const std::uint32_t words = std::uint32_t(3 + r.parameters.size() / 2);
    largest = std::max(largest, words);
    body.U32(words).U16(r.function).Raw(r.parameters);
  }
  const std::uint32_t words = std::uint32_t((18 + body.Bytes().size()) / 2);
  LittleEndianBytes header;
  header.U16(1).U16(9).U16(0x0300).U32(words).U16(2).U32(largest).U16(0);
  return PlaceableWmfHeader() + header.Bytes() + body.Bytes();
}

// META_TEXTOUT of a text at (x, y).
inline WmfRecord WmfText(std::int16_t x, std::int16_t y, const std::string& text) {
  LittleEndianBytes p;
  p.U16(std::uint16_t(text.size())).Raw(text);
  if (text.size() % 2) p.U8(0);
  p.U16(std::uint16_t(y)).U16(std::uint16_t(x));
  return {0x0521, p.Bytes()};
}

// n filled rectangles with a solid red brush.
inline std::string WmfRectangles(int n) {
  std::vector<WmfRecord> records{{0x02FC, LittleEndianBytes().U16(0).U32(0x000000FF).U16(0).Bytes()},
                                 {0x012D, LittleEndianBytes().U16(0).Bytes()}};
  for (int i = 0; i < n; ++i)
    records.push_back({0x041B, LittleEndianBytes().U16(40).U16(90).U16(10).U16(10 + i % 7).Bytes()});
  return Wmf(records);
}

// An icon whose one picture is a PNG whose header claims width x height; with a wrong checksum
// when `goodChecksum` is false (as when the size was changed by hand).
inline std::string IconWithPng(std::uint32_t width, std::uint32_t height, bool goodChecksum) {
  auto big32 = [](std::uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
  };
  auto crc = [](const std::string& b) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : b) {
      c ^= std::uint8_t(ch);
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
  };
  auto chunk = [&](const std::string& type, const std::string& data, bool good) {
    return big32(std::uint32_t(data.size())) + type + data + big32(crc(type + data) ^ (good ? 0 : 1));
  };
  const std::string header = big32(width) + big32(height) + std::string("\x08\x06\x00\x00\x00", 5);
  const std::string png =
      std::string("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header, goodChecksum) + chunk("IEND", std::string(), true);
  LittleEndianBytes icon;
  icon.U16(0).U16(1).U16(1);                                                  // an icon of one picture
  icon.U8(0).U8(0).U8(0).U8(0).U16(1).U16(32).U32(std::uint32_t(png.size())).U32(22);  // 256 x 256, 32 bits
  return icon.Bytes() + png;
}

// An 8-bit run-length bitmap of width x height whose runs of 255 pixels run on past the end of
// the first row for about `bytes` bytes, then end the bitmap.
inline std::string RunsPastTheRow(std::int32_t width, std::int32_t height, std::size_t bytes) {
  std::string data;
  data.reserve(bytes + 2);
  for (std::size_t i = 0; i + 2 <= bytes; i += 2) data += "\xFF\x01";
  data += std::string("\x00\x01", 2);
  return Bitmap8(width, height, 1, {0x00FFFFFF, 0x00FF0000}, data);
}

}  // namespace veltrana::test
