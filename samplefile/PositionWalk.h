// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The positions of a sampling loop, x(0) = start and x(k + 1) = Real6(x(k) + step), reached in a
// number of operations that grows with the binary exponents crossed, not with the positions.
//
// Why a leap is exact: while x and x + step lie in one binary exponent range [2^E, 2^(E+1)) of one
// sign, x is a multiple of the Real6 spacing u = 2^(E-39) there, so neither the extended sum (grid
// u/2^24, ties to even on an even multiple) nor the Real6 rounding (grid u, ties away from zero,
// the same direction for every sum of that sign) depends on x: the increment is one constant. The
// walk below takes one real step, reads that increment off, and leaps as far as the next position
// plus one spacing still stays in the range (the increment is within one spacing of the step).
#include <cstdint>

#include "core/Real6.h"

namespace veltrana {

// How a leap ended.
enum class WalkEnd {
  Done,        // the requested number of steps was taken
  AboveLimit,  // the next position would exceed the limit; x is the last one within it
  Overflow,    // the next step exceeds the Real6 range (the loop would fail with "Floating point overflow")
  Stuck,       // the next step does not move x: the loop would never end
};

struct Walked {
  std::uint64_t Steps = 0;
  WalkEnd End = WalkEnd::Done;
};

// Advances x by up to `steps` steps of a positive step, stopping before a position above limit
// (the sum compared unrounded, as the loops compare it). x is left at the last position reached.
Walked WalkPositions(Real6& x, Real6 step, std::uint64_t steps, Extended limit);

// x(k) of the loop from start: the start of the k-th sample run. k must lie within the loop.
Real6 PositionAt(Real6 start, Real6 step, std::uint64_t k);

// The positions of the loop one after another, for a reader that visits every one: inside a run of
// one increment the next position is the last plus that increment, a single exact addition.
class PositionCursor {
 public:
  PositionCursor(Real6 start, Real6 step) : x_(start.Value()), step_(step) {}
  double X() const { return x_; }
  // Leaps over the positions up to the last one not above bound, or the last one before a step
  // that would overflow; returns the steps taken.
  std::uint64_t LeapTo(Extended bound);
  // Walks on to the end of a loop that stops beyond `end`, for its failure alone: FloatOverflow
  // where the loop would raise it.
  void Finish(Extended end);
  // The positions still ahead in the current run of one increment: each of the next Ahead() is
  // the last plus Increment(), exactly. A reader that walks them itself says with Took how many
  // it took and where they ended.
  std::uint64_t Ahead() const { return left_; }
  double Increment() const { return increment_; }
  void Took(std::uint64_t steps, double x) {
    x_ = x;
    left_ -= steps;
  }
  // x <- Real6(x + step), with the FloatOverflow that step raises beyond the Real6 range.
  void Next() {
    if (left_ > 0) {
      x_ += increment_;
      --left_;
    } else {
      Step();
    }
  }

 private:
  void Step();

  double x_;
  Real6 step_;
  double increment_ = 0;
  std::uint64_t left_ = 0;  // steps of that increment still exact
};

}  // namespace veltrana
