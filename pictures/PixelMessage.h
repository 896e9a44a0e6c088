// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How the metafile helper hands back its drawing: "VPX1", the width and the height as 32-bit
// little-endian numbers, then width x height 32-bit pixels 0xFFRRGGBB (little-endian), row by row
// from the top. The program checks all of it before it uses a pixel. Toolkit-free.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pictures/PictureLimits.h"

namespace veltrana {

inline constexpr std::size_t kPixelHeaderBytes = 12;
inline constexpr std::size_t kMaxPixelMessageBytes = kPixelHeaderBytes + kMaxPicturePixels * 4;

// The 12 bytes before the pixels.
std::string PixelHeader(std::uint32_t width, std::uint32_t height);

struct PixelMessage {
  std::uint32_t width = 0, height = 0;
  const unsigned char* pixels = nullptr;  // width x height x 4 bytes inside the message
};

// The message read: "Metafile is not valid" unless it starts with the header, both sides are 1 to
// kMaxMetafileSide, the picture is within the pixel limit and exactly its pixels follow.
PixelMessage ReadPixelMessage(const std::string& message);

}  // namespace veltrana
