// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/BitmapCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/Errors.h"
#include "pictures/PictureLimits.h"

namespace veltrana {

namespace {

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6;
constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kCoreHeader = 12;

[[noreturn]] void Invalid() { throw Error("Bitmap image is not valid"); }

std::uint32_t U16(const std::string& b, std::size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}
std::uint32_t U32(const std::string& b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
std::int32_t I32(const std::string& b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }

struct Header {
  std::uint64_t width = 0, height = 0;
  bool topDown = false;
  std::uint32_t bitCount = 0, compression = kRgb;
  std::uint64_t paletteStart = 0, colours = 0;  // colours: palette entries the reader uses
  std::uint64_t dataStart = 0;                  // where the pixel rows begin
};

Header ReadHeader(const std::string& file) {
  if (file.size() < kFileHeader + 4 || file[0] != 'B' || file[1] != 'M') Invalid();
  const std::uint32_t offBits = U32(file, 10);
  const std::uint32_t infoSize = U32(file, kFileHeader);
  Header h;
  std::uint64_t masks = 0, entry = 4;
  if (infoSize == kCoreHeader) {
    if (file.size() < kFileHeader + kCoreHeader) Invalid();
    h.width = U16(file, 18);
    h.height = U16(file, 20);
    h.bitCount = U16(file, 24);
    entry = 3;
  } else if (infoSize >= 40) {
    if (file.size() < kFileHeader + 40) Invalid();
    const std::int32_t width = I32(file, 18), height = I32(file, 22);
    if (width <= 0 || height == 0 || height == INT32_MIN) Invalid();
    h.width = std::uint64_t(width);
    h.topDown = height < 0;
    h.height = std::uint64_t(h.topDown ? -std::int64_t(height) : height);
    h.bitCount = U16(file, 28);
    h.compression = U32(file, 30);
    h.colours = U32(file, 46);
    // The colour masks follow a 40-byte header; longer headers hold them.
    if (infoSize == 40 && h.compression == kBitfields) masks = 12;
    if (infoSize == 40 && h.compression == kAlphaBitfields) masks = 16;
  } else {
    Invalid();
  }
  if (h.width == 0 || h.height == 0) Invalid();
  CheckPictureSize(h.width, h.height);
  if (h.bitCount <= 8) {
    if (h.colours == 0) h.colours = std::uint64_t{1} << h.bitCount;
    if (h.colours > 256) Invalid();
  } else {
    h.colours = 0;  // a palette beside true colours is not used
  }
  h.paletteStart = kFileHeader + infoSize + masks;
  h.dataStart = std::max<std::uint64_t>(offBits, h.paletteStart + h.colours * entry);
  return h;
}

// Unpacks 8-bit (nibbles false) or 4-bit run-length data into one byte per pixel, bottom row
// first. The data must reach its end-of-bitmap code or fill the last row before the file ends.
std::vector<std::uint8_t> Unpack(const std::string& file, const Header& h, bool nibbles) {
  const std::size_t width = h.width, height = h.height;
  std::vector<std::uint8_t> pixels(width * height, 0);
  std::size_t at = h.dataStart, x = 0, y = 0;
  // Only the part of a run inside the row costs anything; the rest just moves x on.
  auto inside = [&](std::size_t count) { return x < width && y < height ? std::min(count, width - x) : 0; };
  auto byte = [&]() -> std::uint8_t {
    if (at >= file.size()) Invalid();
    return std::uint8_t(file[at++]);
  };
  while (y < height) {
    const std::uint8_t count = byte(), value = byte();
    if (count > 0) {
      const std::size_t n = inside(count);
      std::uint8_t* row = n > 0 ? pixels.data() + y * width + x : nullptr;
      for (std::size_t i = 0; i < n; ++i) row[i] = nibbles ? (i % 2 == 0 ? value >> 4 : value & 15) : value;
      x += count;
    } else if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // move right and up
      x += byte();
      y += byte();
    } else {  // a literal run, padded to a 16-bit boundary
      const std::size_t bytes = nibbles ? (value + 1) / 2 : value;
      if (file.size() - std::min(at, file.size()) < bytes + bytes % 2) Invalid();
      const std::size_t n = inside(value);
      std::uint8_t* row = n > 0 ? pixels.data() + y * width + x : nullptr;
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t b = std::uint8_t(file[at + (nibbles ? i / 2 : i)]);
        row[i] = nibbles ? (i % 2 == 0 ? b >> 4 : b & 15) : b;
      }
      x += value;
      at += bytes + bytes % 2;
    }
  }
  return pixels;
}

void Put16(std::string& out, std::uint32_t v) {
  out += char(v & 0xFF);
  out += char(v >> 8 & 0xFF);
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The unpacked picture as an uncompressed 8-bit bitmap with a full 256-entry palette (entries the
// file does not give are black), so that every index found in the data has a colour.
std::string PlainBitmap(const std::string& file, const Header& h, const std::vector<std::uint8_t>& pixels) {
  const std::uint32_t rowBytes = std::uint32_t((h.width + 3) / 4 * 4);
  const std::uint32_t offBits = kFileHeader + 40 + 256 * 4;
  const std::uint64_t size = offBits + std::uint64_t(rowBytes) * h.height;
  std::string out;
  out.reserve(size);
  out += "BM";
  Put32(out, std::uint32_t(size));
  Put32(out, 0);
  Put32(out, offBits);
  Put32(out, 40);
  Put32(out, std::uint32_t(h.width));
  Put32(out, std::uint32_t(h.height));
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, kRgb);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 256);
  Put32(out, 0);
  out.append(file, h.paletteStart, h.colours * 4);
  out.append((256 - h.colours) * 4, '\0');
  // One allocation and one copy a row: a picture of millions of narrow rows stays cheap.
  const std::size_t rows = out.size();
  out.resize(size, '\0');
  for (std::size_t y = 0; y < h.height; ++y)
    std::memcpy(out.data() + rows + y * rowBytes, pixels.data() + y * h.width, h.width);
  return out;
}

}  // namespace

std::string PrepareBitmap(const std::string& file) {
  const Header h = ReadHeader(file);
  const std::uint32_t b = h.bitCount;
  if (h.compression == kRle8 || h.compression == kRle4) {
    const bool nibbles = h.compression == kRle4;
    if (b != (nibbles ? 4u : 8u) || h.topDown || h.paletteStart + h.colours * 4 > file.size()) Invalid();
    return PlainBitmap(file, h, Unpack(file, h, nibbles));
  }
  const bool plain = h.compression == kRgb || h.compression == kBitfields || h.compression == kAlphaBitfields;
  if (!plain || !(b == 1 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32)) Invalid();
  const std::uint64_t rowBytes = (h.width * b + 31) / 32 * 4;
  if (h.dataStart > file.size() || rowBytes * h.height > file.size() - h.dataStart) Invalid();
  return file;
}

}  // namespace veltrana
