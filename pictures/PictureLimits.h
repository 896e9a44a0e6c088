// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a picture may ask for. Every reader checks the size its header claims against this before
// allocating, whatever the kind, so that a small file cannot claim gigabytes.
#include <cstdint>

namespace veltrana {

// 32 Mi pixels: 128 MiB as 32-bit pixels, the most Qt's own readers allocate for such a picture.
// The fuzz build sets a smaller one, so that a picture at the limit stays well inside the
// fuzzers' time limit under the sanitizers and every other input is still checked against it.
#ifdef VELTRANA_FUZZ_PICTURE_PIXELS
constexpr std::uint64_t kMaxPicturePixels = VELTRANA_FUZZ_PICTURE_PIXELS;
#else
constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{1} << 25;
#endif
// Longest side of a metafile's picture; larger frames are scaled down to fit.
constexpr int kMaxMetafileSide = 8192;
// Largest picture file read into memory: an uncompressed bitmap within the pixel limit and more.
constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t{256} << 20;

// Throws RefusedError naming the size when width x height exceeds the limit. A width or height of
// 0 is left to the caller, which knows the kind's own "not valid" message.
void CheckPictureSize(std::uint64_t width, std::uint64_t height, std::uint64_t limit = kMaxPicturePixels);

}  // namespace veltrana
