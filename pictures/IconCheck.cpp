// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/IconCheck.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/Errors.h"
#include "pictures/PictureLimits.h"

namespace veltrana {

namespace {

// Walks an icon file's directory and checks the entries whose data begin with the PNG signature.
// CheckIcon confirms that an entry's range lies inside the file before CheckPng follows its
// chunks, testing the claimed size first and then the checksums. Directory fields are
// little-endian and PNG fields big-endian, hence two sets of readers. The readers do no bounds
// checks, so their callers must have proved that the bytes exist.
constexpr char kPngSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};

[[noreturn]] void Invalid() { throw Error("Icon image is not valid"); }

std::uint32_t U16(const std::string& b, std::size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}
std::uint32_t U32(const std::string& b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
std::uint32_t Big32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | std::uint8_t(b[at + i]);
  return v;
}

// The checksum PNG chunks carry (CRC-32 of ISO 3309).
std::uint32_t Crc32(const std::string& b, std::size_t at, std::size_t length) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) c = table[(c ^ std::uint8_t(b[at + i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// The PNG picture in [start, end): its size against the limit, every chunk against its checksum.
void CheckPng(const std::string& file, std::size_t start, std::size_t end) {
  std::size_t at = start + sizeof kPngSignature;
  // Twelve bytes are a chunk's length, type and checksum. The caller guarantees room for the
  // signature and the length test below keeps at within end, so the subtraction cannot wrap.
  for (bool first = true; end - at >= 12; first = false) {
    const std::uint64_t length = Big32(file, at);
    if (length > end - at - 12) Invalid();
    const bool header = std::memcmp(file.data() + at + 4, "IHDR", 4) == 0;
    // Width and height are read from the first eight data bytes, so a shorter header must be
    // refused before that.
    if (first && (!header || length < 8)) Invalid();
    if (first) {  // the size first: a size changed by hand also spoils the checksum
      const std::uint32_t width = Big32(file, at + 8), height = Big32(file, at + 12);
      if (width == 0 || height == 0) Invalid();
      CheckPictureSize(width, height);
    }
    // The checksum covers type and data but not the length field. For 13 data bytes it runs over
    // 17 bytes from at + 4, is stored at at + 21, and the next chunk starts at at + 25.
    if (Crc32(file, at + 4, std::size_t(length) + 4) != Big32(file, at + 8 + std::size_t(length))) Invalid();
    if (std::memcmp(file.data() + at + 4, "IEND", 4) == 0) return;
    at += 12 + std::size_t(length);
  }
}

}  // namespace

void CheckIcon(const std::string& file) {
  if (file.size() < 6) return;  // Qt's reader refuses it
  const std::size_t count = U16(file, 4);
  // The file's own count is not enough: with count 5 in a 40-byte file, two entries end at byte 38
  // and the third would end at 54, so the loop stops after two.
  for (std::size_t i = 0; i < count && 6 + 16 * (i + 1) <= file.size(); ++i) {
    const std::size_t entry = 6 + 16 * i;
    const std::uint64_t size = U32(file, entry + 8), offset = U32(file, entry + 12);
    // The offset is compared first so that the subtraction cannot wrap. An entry that fails is
    // skipped, not refused, and the minimum size keeps the signature comparison inside the entry.
    if (offset > file.size() || size > file.size() - offset || size < sizeof kPngSignature) continue;
    if (std::memcmp(file.data() + offset, kPngSignature, sizeof kPngSignature) == 0)
      CheckPng(file, std::size_t(offset), std::size_t(offset + size));
  }
}

}  // namespace veltrana
