// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The points of a large fit split into contiguous chunks evaluated on several threads. Each point's
// result is written to its own place and nothing is summed across chunks, so the results are the
// same bytes whatever the number of threads.
#include <cstddef>

namespace veltrana::fit {

// Calls work(from, to, chunk) over [0, points) in chunks; `chunks` is set to their number (1 for
// few points, which run on the calling thread). work must not throw.
template <class Work>
void ForEachChunk(std::size_t points, Work&& work);

// The number of chunks ForEachChunk makes of `points`.
std::size_t ChunkCount(std::size_t points);

}  // namespace veltrana::fit

#include <algorithm>
#include <thread>
#include <vector>

namespace veltrana::fit {

template <class Work>
void ForEachChunk(std::size_t points, Work&& work) {
  const std::size_t chunks = ChunkCount(points);
  if (chunks == 1) {
    work(std::size_t{0}, points, std::size_t{0});
    return;
  }
  const std::size_t share = (points + chunks - 1) / chunks;
  std::vector<std::thread> pool;
  for (std::size_t k = 1; k < chunks; ++k)
    pool.emplace_back([&work, k, share, points] { work(k * share, std::min(points, (k + 1) * share), k); });
  work(std::size_t{0}, std::min(points, share), std::size_t{0});
  for (std::thread& t : pool) t.join();
}

}  // namespace veltrana::fit
