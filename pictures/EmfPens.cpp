// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/EmfPens.h"

#include <cstdint>

namespace veltrana {

namespace {

constexpr std::uint32_t kEmrCreatePen = 38, kEmrExtCreatePen = 95, kEmrEof = 14;
constexpr std::uint32_t kCreatePenBytes = 28, kExtCreatePenBytes = 52, kPsGeometric = 0x10000;

std::uint32_t U32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | std::uint8_t(b[at + std::size_t(i)]);
  return v;
}
void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char(v >> (8 * i) & 0xFF);
}

}  // namespace

std::string WithGeometricPens(const std::string& emf) {
  std::string out;
  out.reserve(emf.size());
  for (std::size_t at = 0; at + 8 <= emf.size();) {
    const std::uint32_t type = U32(emf, at), length = U32(emf, at + 4);
    if (length < 8 || length > emf.size() - at) break;
    const std::uint32_t style = type == kEmrCreatePen && length >= kCreatePenBytes ? U32(emf, at + 12) : 0;
    const std::int32_t width = type == kEmrCreatePen && length >= kCreatePenBytes ? std::int32_t(U32(emf, at + 16)) : 0;
    if (width > 1 && (style & 0xF) != 5) {  // a null pen draws nothing at any width
      Put32(out, kEmrExtCreatePen);
      Put32(out, kExtCreatePenBytes);
      Put32(out, U32(emf, at + 8));  // the object's index
      for (int i = 0; i < 4; ++i) Put32(out, 0);  // no pattern bitmap
      Put32(out, style | kPsGeometric);
      Put32(out, std::uint32_t(width));
      Put32(out, 0);                  // solid brush
      Put32(out, U32(emf, at + 24));  // its colour
      Put32(out, 0);                  // no hatch
      Put32(out, 0);                  // no dashes of its own
    } else {
      out.append(emf, at, length);
    }
    if (type == kEmrEof) break;
    at += length;
  }
  // The header's count of the file's bytes (and an early end) follow what was written.
  if (out.size() >= 52) {
    std::string count;
    Put32(count, std::uint32_t(out.size()));
    out.replace(48, 4, count);
  }
  return out;
}

}  // namespace veltrana
