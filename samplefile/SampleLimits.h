#pragma once
// What the program can serve: the writer refuses larger requests before touching any file, and the
// readers refuse headers that ask for more.
#include <cstdint>

namespace veltrana {

constexpr std::uint64_t kMaxSamples = 16777216;  // samples in one file, all curves or rows together
constexpr std::uint64_t kMaxLineCount = 65535;   // NX and NY are 16-bit counts

}  // namespace veltrana
