// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Running a helper program of ours that uses code we do not trust: it gets a file on its standard
// input, limits on memory, processor time, wall time and output, and nothing else of ours. Whatever
// it does, the caller gets a result and goes on.
#include <cstdint>
#include <string>
#include <vector>

#include "core/WorkProgress.h"

namespace veltrana {

struct ContainedLimits {
  std::uint64_t memoryBytes;  // address space (RLIMIT_AS)
  unsigned cpuSeconds;        // processor time (RLIMIT_CPU)
  unsigned wallMilliseconds;  // killed when it has not ended by then
  std::size_t outputBytes;    // killed when it writes more than this
};

struct ContainedResult {
  enum class End { Exited, Signalled, TimedOut, OutputTooLong, NotStarted, Cancelled };
  End end;
  int code;            // the exit status when Exited, the signal when Signalled, else 0
  std::string output;  // what it wrote on its standard output (complete only when Exited)
};

// Runs program with arguments; its standard input reads inputFd (which stays open here), its
// standard error goes nowhere, and it keeps no other descriptor of ours. While it runs, progress
// (when given) hears every few hundredths of a second the milliseconds waited of the wall-time
// limit; when it answers false the program is killed and the result is Cancelled.
ContainedResult RunContained(const std::string& program, const std::vector<std::string>& arguments, int inputFd,
                             const ContainedLimits& limits, WorkProgress* progress = nullptr);

}  // namespace veltrana
