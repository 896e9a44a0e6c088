// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/SaveSignals.h"

#include <signal.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

namespace veltrana {

namespace {

// Saves at once; the program runs a handful at most (a sample file, a picture, a text).
constexpr int kSlots = 32;
enum SlotState : int { kFree = 0, kFilling = 1, kLive = 2 };

struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};
Slot slots[kSlots];

// Every signal whose default action ends the program and that a program may catch, but those of
// faults in the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS), after
// which nothing it holds can be trusted. SIGPIPE ends it quietly when standard output's reader is
// gone, and SIGXCPU when the processor-time limit is reached.
constexpr int kEndSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGPIPE,   SIGXCPU, SIGQUIT,
                               SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF};

std::atomic<int> forwardFd{-1};
std::atomic<bool> forwarded{false};

void EndNow(int signal) { EndBySignal(signal); }

void Forward(int signal) {
  const int fd = forwardFd.load();
  if (fd < 0 || forwarded.exchange(true)) EndBySignal(signal);
  const unsigned char byte = static_cast<unsigned char>(signal);
  const int saved = errno;
  if (::write(fd, &byte, 1) != 1) EndBySignal(signal);
  errno = saved;
}

// A processor-time limit whose soft and hard values are the same (as the shell's "ulimit -t" sets
// them) kills the program with SIGKILL, which nobody can catch; a timer on the process's processor
// time raises SIGXCPU a little before, so that the temporaries go first.
void WarnBeforeTheHardCpuLimit() {
  rlimit cpu{};
  if (::getrlimit(RLIMIT_CPU, &cpu) != 0 || cpu.rlim_max == RLIM_INFINITY) return;
  constexpr long kMarginNs = 200'000'000;
  const long long limitNs = static_cast<long long>(cpu.rlim_max) * 1'000'000'000LL;
  const long long at = std::max(limitNs - kMarginNs, limitNs / 2);
  sigevent ev{};
  ev.sigev_notify = SIGEV_SIGNAL;
  ev.sigev_signo = SIGXCPU;
  timer_t timer;
  if (::timer_create(CLOCK_PROCESS_CPUTIME_ID, &ev, &timer) != 0) return;
  itimerspec when{};
  when.it_value.tv_sec = static_cast<time_t>(at / 1'000'000'000LL);
  when.it_value.tv_nsec = static_cast<long>(at % 1'000'000'000LL);
  ::timer_settime(timer, TIMER_ABSTIME, &when, nullptr);
}

void Install(void (*handler)(int)) {
  ::signal(SIGXFSZ, SIG_IGN);
  for (const int s : kEndSignals) {
    struct sigaction old {};
    if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    if (s == SIGXCPU) WarnBeforeTheHardCpuLimit();
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    for (const int other : kEndSignals) sigaddset(&sa.sa_mask, other);
    sa.sa_flags = SA_RESTART;
    ::sigaction(s, &sa, nullptr);
  }
}

}  // namespace

int HoldTemporary(const char* path) {
  if (std::strlen(path) >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (!slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
    std::strcpy(slots[i].path, path);
    slots[i].state.store(kLive);
    return i;
  }
  return -1;
}

void ReleaseTemporary(int slot) {
  if (slot >= 0 && slot < kSlots) slots[slot].state.store(kFree);
}

void RemoveLiveTemporaries() {
  const int saved = errno;
  for (Slot& s : slots)
    if (s.state.load() == kLive) ::unlink(s.path);
  // Folders go after the files, which may have been in them.
  for (Slot& s : slots)
    if (s.state.load() == kLive) ::rmdir(s.path);
  errno = saved;
}

void EndBySignal(int signal) {
  RemoveLiveTemporaries();
  // The default action, as if the program had no handler: the parent sees it killed by the signal.
  ::signal(signal, SIG_DFL);
  sigset_t just;
  sigemptyset(&just);
  sigaddset(&just, signal);
  ::sigprocmask(SIG_UNBLOCK, &just, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);  // should the signal be held up after all
}

void EndSavesOnSignals() { Install(EndNow); }

void ForwardEndSignals(int fd) {
  forwardFd.store(fd);
  Install(Forward);
}

}  // namespace veltrana
