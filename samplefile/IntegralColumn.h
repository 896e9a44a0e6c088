// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The running integral of a curve over the positions of a one-variable file: 0 at the first
// position, then at each position the integral of the function (not of its samples) over the step
// before it added on, the sum kept in extended precision and each value held as Real6. The steps'
// integrals are independent and are worked out on several threads; the sum is made in order, so
// the values never depend on the number of threads.
#include <cstdint>
#include <exception>
#include <vector>

#include "core/NumberTypes.h"
#include "core/WorkProgress.h"
#include "samplefile/FileCurve.h"

namespace veltrana {

class IntegralColumn {
 public:
  // `curve` has its Integrated rule set. A fault of the function in a step (or a sum beyond the
  // Real6 range) is kept and raised by At from that position on, so that the writer reports it in
  // file order. `progress`, when given, is asked between blocks of steps whether to go on (told 0
  // done of `total`), so that long work stays cancellable.
  IntegralColumn(const FileCurve& curve, std::vector<Real6> positions, unsigned threads, WorkProgress* progress,
                 std::uint64_t total);

  // The value at a position of the loop.
  Real6 At(Real6 x) const;

 private:
  std::vector<Real6> positions_;
  std::vector<Real6> values_;
  std::size_t faultAt_;
  std::exception_ptr fault_;
};

// The positions of the writer's loop: x <- min; repeat x <- Real6(x + step) while x <= max + step.
std::vector<Real6> LoopPositions(Real6 min, Real6 max, Real6 step, std::uint64_t count);

}  // namespace veltrana
