// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How the program and its metafile helper (veltrana-metafile emf|wmf) talk: the helper reads the
// metafile on its standard input, draws it and exits with kDrawn and the pixels (PixelMessage.h)
// on its standard output, or with kRefused and the error's message instead. Anything else (a
// crash, a limit reached) means the metafile could not be drawn.
#include <cstddef>
#include <cstdint>

#include "core/ReadFile.h"
#include "pictures/PixelMessage.h"

namespace veltrana {

enum class MetafileKind { Enhanced, Windows };

namespace metafile_helper {

constexpr const char* kProgram = "veltrana-metafile";
constexpr int kDrawn = 0;
constexpr int kRefused = 1;
constexpr std::size_t kMaxMessageBytes = 512;

constexpr std::uint64_t kMaxInputBytes = kMaxWholeFileBytes;
// The toolkit, the converter's markup and a drawing at the pixel limit (128 MiB) fit in this.
constexpr std::uint64_t kMemoryBytes = std::uint64_t{1} << 30;
constexpr unsigned kCpuSeconds = 4;
constexpr unsigned kWallMilliseconds = 5000;
constexpr std::size_t kMaxOutputBytes = kMaxPixelMessageBytes;

}  // namespace metafile_helper
}  // namespace veltrana
