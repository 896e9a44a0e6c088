// SPDX-License-Identifier: GPL-2.0-or-later
#include "samplefile/IntegralColumn.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "core/Errors.h"

namespace veltrana {

namespace {
// Steps integrated side by side before they are added on: a short while of work.
constexpr std::size_t kBlockSteps = 65536;
}  // namespace

// Seeds the block with min and the value 0, so the first call of At is answered without
// integrating anything.
IntegralColumn::IntegralColumn(const FileCurve& curve, Real6 min, Real6 max, Real6 step, std::uint64_t count,
                               unsigned threads)
    : curve_(curve),
      step_(step),
      count_(count),
      span_(std::fabs(Extended(max) - Extended(min))),
      threads_(std::max(1u, threads)) {
  positions_.reserve(kBlockSteps + 1);
  values_.reserve(kBlockSteps + 1);
  steps_.resize(kBlockSteps);
  faults_.resize(kBlockSteps);
  positions_.push_back(min);
  values_.push_back(Real6());
}

void IntegralColumn::NextBlock() const {
  // The block starts at the last position of the one before, whose value is already given.
  done_ += positions_.size() - 1;
  const Real6 from = positions_.back();
  const Real6 last = values_.back();
  positions_.assign(1, from);
  values_.assign(1, last);
  next_ = 1;
  if (walkEnded_) return;
  Real6 x = from;
  // With count_ 100000 the first block takes 65536 steps and the second, where done_ is 65536, the
  // remaining 34463.
  while (positions_.size() <= kBlockSteps && done_ + positions_.size() < count_) {
    try {
      x = Real6(x + step_);
    } catch (const FloatOverflow&) {
      walkEnded_ = true;
      break;
    }
    positions_.push_back(x);
  }
  const std::size_t n = positions_.size() - 1;
  // Each k writes only its own slots, so the threads need no lock; an exception is kept there
  // because one leaving a thread would end the program.
  const auto work = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      faults_[k] = nullptr;
      try {
        steps_[k] = curve_.Integrated(curve_.Function, curve_.C, positions_[k], positions_[k + 1], span_);
      } catch (...) {
        faults_[k] = std::current_exception();
      }
    }
  };
  if (threads_ == 1 || n < 2 * threads_) {
    work(0, n);
  } else {
    std::vector<std::thread> pool;
    // Rounded up so that no step is left over: 10 steps on 4 threads go as 3, 3, 3 and 1.
    const std::size_t share = (n + threads_ - 1) / threads_;
    for (std::size_t from = 0; from < n; from += share) pool.emplace_back(work, from, std::min(n, from + share));
    for (std::thread& t : pool) t.join();
  }
  // Adding in index order on one thread keeps the rounding of sum_ the same for any number of
  // threads.
  for (std::size_t k = 0; k < n; ++k) {
    try {
      if (faults_[k]) std::rethrow_exception(faults_[k]);
      sum_ += steps_[k];
      values_.push_back(Real6(sum_));
    } catch (...) {
      // Step k ends at position k + 1, so the values up to index k are still handed out before the
      // fault is raised.
      faultAt_ = k + 1;
      fault_ = std::current_exception();
      break;
    }
  }
}

Real6 IntegralColumn::At(Real6 x) const {
  if (next_ >= positions_.size() && !fault_) NextBlock();
  if (next_ >= positions_.size() || !(positions_[next_] == x))
    throw RefusedError("The running integral has no value at that position");
  // next_ stays put here, so asking again for the same position raises the same fault.
  if (next_ >= faultAt_) std::rethrow_exception(fault_);
  return values_[next_++];
}

Real6 FileCurve::ColumnAt(Real6 x) const { return Column->At(x); }

}  // namespace veltrana
