// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Progress and cancelling of long work, without any toolkit: the work reports on the thread that
// started it, and the window layer shows the report and asks to stop.
#include <cstdint>
#include <exception>

namespace veltrana {

class WorkProgress {
 public:
  virtual ~WorkProgress() = default;
  // First with done = 0 before anything is written, then after each piece. Returning false stops
  // the work, which then throws WorkCancelled and leaves nothing half-done behind.
  virtual bool Advance(std::uint64_t done, std::uint64_t total) = 0;
};

// The user stopped the work. Not an error: nothing is reported, the command just ends.
class WorkCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "Cancelled"; }
};

}  // namespace veltrana
