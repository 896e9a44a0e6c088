// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The running integral of a curve over the positions of a one-variable file: 0 at the first
// position, then at each position the integral of the function (not of its samples) over the step
// before it added on, the sum kept in extended precision and each value held as Real6. It streams:
// a block of steps ahead of the writer is integrated on several threads and added on in order, so
// memory stays that of one block and the values never depend on the number of threads.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "core/NumberTypes.h"
#include "samplefile/FileCurve.h"

namespace veltrana {

class IntegralColumn {
 public:
  // `curve` has its Integrated rule set; the positions are those of the writer's loop from min
  // with `step`, `count` of them, over a range from min to max.
  IntegralColumn(const FileCurve& curve, Real6 min, Real6 max, Real6 step, std::uint64_t count, unsigned threads);

  // The value at the next position of the loop: the positions are asked for in order, each once.
  // A fault of the function in the step before x, a step that does not converge, or a sum beyond
  // the Real6 range is raised here, at x, so that the writer reports it in file order.
  Real6 At(Real6 x) const;

 private:
  void NextBlock() const;

  const FileCurve curve_;  // a copy: the function, its coefficients and its step rule
  Real6 step_;
  std::uint64_t count_;
  Extended span_;
  unsigned threads_;
  // The block ahead: its positions (the first is the last of the block before) and values.
  mutable std::vector<Real6> positions_;
  mutable std::vector<Real6> values_;
  mutable std::vector<Extended> steps_;
  mutable std::vector<std::exception_ptr> faults_;
  mutable std::size_t next_ = 0;       // the block's position asked for next
  mutable std::uint64_t done_ = 0;     // positions before the block
  mutable Extended sum_ = 0;
  mutable std::size_t faultAt_ = SIZE_MAX;  // in the block
  mutable std::exception_ptr fault_;
  mutable bool walkEnded_ = false;     // the next position overflows: the writer's loop fails there itself
};

}  // namespace veltrana
