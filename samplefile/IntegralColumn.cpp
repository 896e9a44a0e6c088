// SPDX-License-Identifier: GPL-2.0-or-later
#include "samplefile/IntegralColumn.h"

#include <algorithm>
#include <thread>

#include "core/Errors.h"

namespace veltrana {

namespace {
// Steps handed out between two questions to the progress: a short while of work.
constexpr std::size_t kBlockSteps = 16384;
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
  std::vector<Extended> steps(n);  // steps[k]: the integral over [x(k-1), x(k)]
  std::vector<std::exception_ptr> faults(n);
  const unsigned workers = std::max(1u, threads);
  for (std::size_t block = 1; block < n; block += kBlockSteps) {
    const std::size_t end = std::min(n, block + kBlockSteps);
    const auto work = [&](std::size_t from, std::size_t to) {
      for (std::size_t k = from; k < to; ++k) {
        try {
          steps[k] = curve.Integrated(curve.Function, curve.C, positions_[k - 1], positions_[k]);
        } catch (...) {
          faults[k] = std::current_exception();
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
    if (progress && !progress->Advance(0, total)) throw WorkCancelled();
  }
  Extended sum = 0;
  for (std::size_t k = 0; k < n; ++k) {
    try {
      if (faults[k]) std::rethrow_exception(faults[k]);
      sum += steps[k];
      values_[k] = Real6(sum);
    } catch (...) {
      faultAt_ = k;
      fault_ = std::current_exception();
      break;
    }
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
