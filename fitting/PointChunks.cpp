// SPDX-License-Identifier: GPL-2.0-or-later
#include "fitting/PointChunks.h"

#include <sched.h>

namespace veltrana::fit {

namespace {
// Below this many points per thread, starting the threads costs more than it saves.
constexpr std::size_t kPointsPerChunk = 8192;
constexpr unsigned kMostThreads = 8;

unsigned Cores() {
  static const unsigned cores = [] {
    unsigned n = std::thread::hardware_concurrency();
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) n = static_cast<unsigned>(CPU_COUNT(&allowed));
    return std::max(1u, std::min(n, kMostThreads));
  }();
  return cores;
}
}  // namespace

std::size_t ChunkCount(std::size_t points) {
  return std::max<std::size_t>(1, std::min<std::size_t>(Cores(), points / kPointsPerChunk));
}

}  // namespace veltrana::fit
