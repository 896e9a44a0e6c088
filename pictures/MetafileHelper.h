// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How the program and its metafile helper (veltrana-metafile emf|wmf) talk: the helper reads the
// metafile on its standard input and exits with kConverted and the SVG text on its standard
// output, or with kRefused and the error's message instead. Anything else (a crash, a limit
// reached) means the metafile could not be converted.
#include <cstddef>
#include <cstdint>

#include "core/ReadFile.h"

namespace veltrana::metafile_helper {

constexpr const char* kProgram = "veltrana-metafile";
constexpr int kConverted = 0;
constexpr int kRefused = 1;
constexpr std::size_t kMaxMessageBytes = 512;

constexpr std::uint64_t kMaxInputBytes = kMaxWholeFileBytes;
constexpr std::uint64_t kMemoryBytes = std::uint64_t{512} << 20;
constexpr unsigned kCpuSeconds = 4;
constexpr unsigned kWallMilliseconds = 5000;
constexpr std::size_t kMaxSvgBytes = std::size_t{32} << 20;

}  // namespace veltrana::metafile_helper
