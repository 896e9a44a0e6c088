// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/WmfHeader.h"

#include <algorithm>
#include <cstdint>

#include "core/Errors.h"

namespace veltrana {

namespace {
// Returns a copy of a Windows metafile in which only the largest-record field may differ. The
// field lies 12 bytes into the header, which itself starts after the placeable header when the
// file begins with that key.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableBytes = 22, kHeaderBytes = 18, kMaxRecordAt = 12;

std::uint32_t U32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | std::uint8_t(b[at + std::size_t(i)]);
  return v;
}
}  // namespace

std::string WithBoundedRecordSize(const std::string& wmf) {
  const std::size_t header = wmf.size() >= 4 && U32(wmf, 0) == kPlaceableKey ? kPlaceableBytes : 0;
  if (wmf.size() < header + kHeaderBytes) throw Error("Metafile is not valid");
  std::string out = wmf;
  // The field counts 16-bit words: in a 1,000-byte file a claim of 70,000 becomes 500, stored as
  // F4 01 00 00, while a claim of 80 stays.
  const std::uint64_t words = std::min<std::uint64_t>(U32(wmf, header + kMaxRecordAt), wmf.size() / 2);
  for (std::size_t i = 0; i < 4; ++i) out[header + kMaxRecordAt + i] = char(words >> (8 * i) & 0xFF);
  return out;
}

}  // namespace veltrana
