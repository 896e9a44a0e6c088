// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a test of cost measures: the processor time this process and its children that ended have
// used, which a loaded machine does not stretch as it stretches the wall clock. A wall-clock bound
// is kept only against a hang (a blocked read costs no processor time), far above any cost.
#include <sys/resource.h>

namespace veltrana::test {

inline long long UsedProcessorMs() {
  long long us = 0;
  for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage u{};
    ::getrusage(who, &u);
    us += (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000LL + u.ru_utime.tv_usec + u.ru_stime.tv_usec;
  }
  return us / 1000;
}

class ProcessorClock {
 public:
  ProcessorClock() : start_(UsedProcessorMs()) {}
  long long ElapsedMs() const { return UsedProcessorMs() - start_; }

 private:
  long long start_;
};

// Far beyond what any bounded work takes on a loaded machine, yet short of the test runner's own
// time-out: only a hang reaches it.
constexpr long long kHangMs = 60000;

}  // namespace veltrana::test
