// SPDX-License-Identifier: GPL-2.0-or-later
#include "samplefile/IntegralColumn.h"

#include <algorithm>
#include <thread>

#include "core/Errors.h"

namespace veltrana {

namespace {
// Steps handed out between two questions to the progress: a short while of work.
constexpr std::size_t kBlockSteps = 65536;
}  // namespace

std::vector<Real6> LoopPositions(Real6 min, Real6 max, Real6 step, std::uint64_t count) {
  std::vector<Real6> x;
  x.reserve(static_cast<std::size_t>(count));
  const Extended limit = max + step;  // not rounded, as the writer compares
  Real6 at = min;
  do {
    x.push_back(at);
    if (x.size() >= count) break;
    at = Real6(at + step);
  } while (at <= limit);
  return x;
}

IntegralColumn::IntegralColumn(const FileCurve& curve, std::vector<Real6> positions, unsigned threads,
                               WorkProgress* progress, std::uint64_t total)
    : positions_(std::move(positions)), faultAt_(positions_.size()) {
  const std::size_t n = positions_.size();
  values_.resize(n);
  // One block of steps at a time: their integrals side by side, then added on in order, so that
  // only a block's worth of extended values and faults is held.
  std::vector<Extended> steps(kBlockSteps);
  std::vector<std::exception_ptr> faults(kBlockSteps);
  const unsigned workers = std::max(1u, threads);
  Extended sum = 0;
  for (std::size_t block = 1; block < n && !fault_; block += kBlockSteps) {
    const std::size_t end = std::min(n, block + kBlockSteps);
    const auto work = [&](std::size_t from, std::size_t to) {
      for (std::size_t k = from; k < to; ++k) {
        try {
          steps[k - block] = curve.Integrated(curve.Function, curve.C, positions_[k - 1], positions_[k]);
        } catch (...) {
          faults[k - block] = std::current_exception();
        }
      }
    };
    if (workers == 1 || end - block < 2 * workers) {
      work(block, end);
    } else {
      std::vector<std::thread> pool;
      const std::size_t share = (end - block + workers - 1) / workers;
      for (std::size_t from = block; from < end; from += share)
        pool.emplace_back(work, from, std::min(end, from + share));
      for (std::thread& t : pool) t.join();
    }
    for (std::size_t k = block; k < end; ++k) {
      try {
        if (faults[k - block]) std::rethrow_exception(faults[k - block]);
        sum += steps[k - block];
        values_[k] = Real6(sum);
      } catch (...) {
        faultAt_ = k;
        fault_ = std::current_exception();
        break;
      }
    }
    if (progress && !progress->Advance(0, total)) throw WorkCancelled();
  }
}

Real6 IntegralColumn::At(Real6 x) const {
  const auto it = std::lower_bound(positions_.begin(), positions_.end(), x,
                                   [](Real6 a, Real6 b) { return a.Value() < b.Value(); });
  const auto k = static_cast<std::size_t>(it - positions_.begin());
  if (it == positions_.end() || !(*it == x)) throw RefusedError("The running integral has no value at that position");
  if (k >= faultAt_) std::rethrow_exception(fault_);
  return values_[k];
}

Real6 FileCurve::ColumnAt(Real6 x) const { return Column->At(x); }

}  // namespace veltrana
