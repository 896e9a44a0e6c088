// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The points of a large fit split into contiguous chunks evaluated on several threads. Each point's
// result is written to its own place and nothing is summed across chunks, so the results are the
// same bytes whatever the number of threads.
#include <cstddef>

namespace veltrana::fit {

// Calls work(from, to, chunk) over [0, points) in chunks (one chunk for few points, run on the
// calling thread). An exception thrown by work on any thread is rethrown on the calling one once
// every chunk has ended (the first chunk's, if several throw).
template <class Work>
void ForEachChunk(std::size_t points, Work&& work);

// The number of chunks ForEachChunk makes of `points`.
std::size_t ChunkCount(std::size_t points);

}  // namespace veltrana::fit

#include <algorithm>
#include <exception>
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
  std::vector<std::exception_ptr> faults(chunks);
  std::vector<std::thread> pool;
  std::exception_ptr unstarted;  // a thread that could not be started leaves its chunk undone
  try {
    for (std::size_t k = 1; k < chunks; ++k)
      pool.emplace_back([&work, &faults, k, share, points] {
      try {
        work(k * share, std::min(points, (k + 1) * share), k);
      } catch (...) {
        faults[k] = std::current_exception();
      }
    });
  } catch (...) {
    unstarted = std::current_exception();
  }
  try {
    work(std::size_t{0}, std::min(points, share), std::size_t{0});
  } catch (...) {
    faults[0] = std::current_exception();
  }
  for (std::thread& t : pool) t.join();
  if (unstarted) std::rethrow_exception(unstarted);
  for (const std::exception_ptr& fault : faults)
    if (fault) std::rethrow_exception(fault);
}

}  // namespace veltrana::fit
