// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/EmfCheck.h"

#include <cstdint>

#include "core/Errors.h"

namespace veltrana {

namespace {

constexpr std::uint32_t kHeaderRecord = 1, kEofRecord = 14, kSignature = 0x464D4520;  // " EMF"
constexpr std::uint64_t kHeaderSize = 88, kPixelFormatHeaderSize = 100;

[[noreturn]] void Invalid() { throw Error("Metafile is not valid"); }

// Little-endian: the bytes 20 45 4D 46 give 0x464D4520. The 64-bit result keeps sums and doubled
// lengths from wrapping.
std::uint64_t U32(const std::string& b, std::size_t at) {
  std::uint64_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | std::uint8_t(b[at + std::size_t(i)]);
  return v;
}

// A part of the header given by offset and length lies after the fixed fields and inside it.
void CheckPart(std::uint64_t offset, std::uint64_t length, std::uint64_t headerSize) {
  if (length == 0) return;
  // Testing the offset first keeps the subtraction from wrapping. In a header of 108 bytes, offset
  // 100 allows length 8 but not 10.
  if (offset < kHeaderSize || offset > headerSize || length > headerSize - offset) Invalid();
}

}  // namespace

void CheckEnhancedMetafile(const std::string& file) {
  const std::uint64_t size = file.size();
  if (size < kHeaderSize || U32(file, 0) != kHeaderRecord || U32(file, 40) != kSignature) Invalid();
  std::uint64_t at = 0;
  for (;;) {
    // Each record moves at forward by at least 8 and never past size, so the loop ends; a file
    // without an end-of-file record fails here.
    if (size - at < 8) Invalid();
    const std::uint64_t type = U32(file, at), length = U32(file, at + 4);
    if (length < 8 || length % 4 != 0 || length > size - at) Invalid();
    if (at == 0) {
      if (length < kHeaderSize) Invalid();
      CheckPart(U32(file, 64), 2 * U32(file, 60), length);  // description, UTF-16 characters
      // A shorter header has no such fields; these offsets would fall into the next record or
      // beyond the file.
      if (length >= kPixelFormatHeaderSize) CheckPart(U32(file, 92), U32(file, 88), length);
    }
    if (type == kEofRecord) return;
    at += length;
  }
}

}  // namespace veltrana
