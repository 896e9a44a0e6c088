// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/PixelMessage.h"

#include <cstring>

#include "core/Errors.h"

namespace veltrana {

namespace {
// Writes the header of a pixel message and reads a whole message back by the same layout: marker
// at 0, width at 4, height at 8, pixels from 12. The result of ReadPixelMessage points into the
// caller's string, which must outlive it unchanged.
constexpr char kMagic[4] = {'V', 'P', 'X', '1'};

void Put32(std::string& out, std::uint32_t v) {
  // Lowest byte first: 300 is written as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) out += char(v >> (8 * i) & 0xFF);
}
std::uint32_t U32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | std::uint8_t(b[at + std::size_t(i)]);
  return v;
}
}  // namespace

std::string PixelHeader(std::uint32_t width, std::uint32_t height) {
  std::string out(kMagic, sizeof kMagic);
  Put32(out, width);
  Put32(out, height);
  return out;
}

PixelMessage ReadPixelMessage(const std::string& message) {
  const auto invalid = [] { return Error("Metafile is not valid"); };
  if (message.size() < kPixelHeaderBytes || std::memcmp(message.data(), kMagic, sizeof kMagic) != 0) throw invalid();
  PixelMessage m{U32(message, 4), U32(message, 8), nullptr};
  const std::uint64_t side = kMaxMetafileSide;
  if (m.width < 1 || m.height < 1 || m.width > side || m.height > side ||
      std::uint64_t(m.width) * m.height > kMaxPicturePixels)
    throw invalid();
  // The size is at least 12 here, so the subtraction cannot wrap. A 2 x 3 picture needs exactly 24
  // bytes after the header.
  if (message.size() - kPixelHeaderBytes != std::uint64_t(m.width) * m.height * 4) throw invalid();
  m.pixels = reinterpret_cast<const unsigned char*>(message.data()) + kPixelHeaderBytes;
  return m;
}

}  // namespace veltrana
