// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/ContainedProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace veltrana {

namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting caller hears of the wait, so that its window can answer.
constexpr int kReportMilliseconds = 40;

// Closes a descriptor on every path.
struct Fd {
  // -1 means nothing is held. Close goes back to it, so the destructor after an early Close cannot
  // close a number the system has since given to another file.
  int fd = -1;
  ~Fd() { Close(); }
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

// Soft and hard limit are equal, so an unprivileged program cannot raise its own limit again.
void SetLimit(int resource, rlim_t value) {
  const rlimit limit{value, value};
  ::setrlimit(resource, &limit);
}

// Between fork and exec only async-signal-safe calls: the toolkit's threads are gone in the child.
[[noreturn]] void StartChild(char* const* argv, int input, int output, int nowhere, int report,
                             const ContainedLimits& limits) {
  // A duplicate from dup2 does not inherit close-on-exec, so 0 to 2 survive the exec. Descriptor 3
  // gets the flag back: a successful exec closes it, which is how the parent learns of the
  // success.
  if (::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 || ::dup2(nowhere, 2) < 0 || ::dup2(report, 3) < 0) ::_exit(127);
  ::fcntl(3, F_SETFD, FD_CLOEXEC);
  ::syscall(SYS_close_range, 4u, ~0u, 0u);
  SetLimit(RLIMIT_AS, limits.memoryBytes);
  // With cpuSeconds 5, SIGXCPU comes after 5 seconds and SIGKILL after 6, should the first be
  // caught.
  const rlimit cpu{limits.cpuSeconds, limits.cpuSeconds + 1};
  ::setrlimit(RLIMIT_CPU, &cpu);
  // The limit concerns files, not pipes, so standard output still works.
  SetLimit(RLIMIT_FSIZE, 0);
  SetLimit(RLIMIT_CORE, 0);
  // A blocked signal and an ignored SIGPIPE would both outlast the exec, so the helper would
  // inherit them from the caller.
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::signal(SIGPIPE, SIG_DFL);
  // It may write no file, but a library that tries (a font cache on a new machine) gets an error,
  // not the signal that would end it.
  ::signal(SIGXFSZ, SIG_IGN);
  ::execv(argv[0], argv);
  const int err = errno;
  (void)!::write(3, &err, sizeof err);
  ::_exit(127);
}

// Never negative, because poll takes a negative timeout as waiting without end.
int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(left);
}

// Waits for the child until the deadline, then kills it; returns its wait status.
int Reap(pid_t pid, Clock::time_point deadline, bool& timedOut) {
  int status = 0;
  for (;;) {
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) return status;
    // The deadline counts only while the child still runs; one that has already ended keeps its
    // own status, however late it is collected.
    if (r == 0 && Clock::now() >= deadline) {
      timedOut = true;
      ::kill(pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

ContainedResult RunContained(const std::string& program, const std::vector<std::string>& arguments, int inputFd,
                             const ContainedLimits& limits, WorkProgress* progress) {
  ContainedResult result{ContainedResult::End::NotStarted, 0, {}};
  // Built before the fork, since allocating memory is not async-signal-safe. The pointers in argv
  // lead into words, which must not change afterwards.
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  int out[2], report[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return result;
  Fd readOut{out[0]}, writeOut{out[1]};
  if (::pipe2(report, O_CLOEXEC) != 0) return result;
  Fd readReport{report[0]}, writeReport{report[1]};
  Fd nowhere{::open("/dev/null", O_RDWR | O_CLOEXEC)};
  if (nowhere.fd < 0) return result;

  const auto deadline = Clock::now() + std::chrono::milliseconds(limits.wallMilliseconds);
  const pid_t pid = ::fork();
  if (pid < 0) return result;
  if (pid == 0) StartChild(argv.data(), inputFd, writeOut.fd, nowhere.fd, writeReport.fd, limits);
  // While the parent held a write end itself, neither pipe would ever report its end and the reads
  // below would block.
  writeOut.Close();
  writeReport.Close();

  // The report pipe closes at exec; anything read from it is exec's error number.
  int execError = 0;
  ssize_t n;
  while ((n = ::read(readReport.fd, &execError, sizeof execError)) < 0 && errno == EINTR) {
  }
  if (n > 0) {
    bool ignored = false;
    // A deadline of now makes Reap kill a child that has not quite exited, instead of waiting for
    // it.
    Reap(pid, Clock::now(), ignored);
    return result;
  }

  bool timedOut = false, tooLong = false, cancelled = false;
  const auto start = Clock::now();
  auto keepWaiting = [&] {
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    return progress->Advance(std::uint64_t(waited), limits.wallMilliseconds);
  };
  if (progress && !keepWaiting()) cancelled = true;
  auto lastReport = start;
  char buffer[65536];
  while (!cancelled) {
    pollfd p{readOut.fd, POLLIN, 0};
    const int left = MillisecondsUntil(deadline);
    // With progress, the wait is cut into slices. If 100 ms are left, poll returns after 40, the
    // caller is told and the loop goes on; if 30 are left, a silent poll means the deadline.
    const int ready = ::poll(&p, 1, progress ? std::min(left, kReportMilliseconds) : left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0 && progress && left > kReportMilliseconds) {
      cancelled = !keepWaiting();
      continue;
    }
    if (ready <= 0) {
      timedOut = true;
      break;
    }
    n = ::read(readOut.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // Tested before appending, so the output kept never exceeds the limit; exactly outputBytes
    // still passes.
    if (result.output.size() + std::size_t(n) > limits.outputBytes) {
      tooLong = true;
      break;
    }
    result.output.append(buffer, std::size_t(n));
    // A child that writes steadily keeps poll from timing out, so progress must be reported here
    // as well.
    if (progress && Clock::now() - lastReport >= std::chrono::milliseconds(kReportMilliseconds)) {
      lastReport = Clock::now();
      cancelled = !keepWaiting();
    }
  }
  if (timedOut || tooLong || cancelled) ::kill(pid, SIGKILL);
  // The end of the output is not the end of the process: a child may close its output and run on,
  // so Reap can still set timedOut.
  const int status = Reap(pid, deadline, timedOut);

  // Cancelled and tooLong come first, since Reap may also set timedOut for a child killed on their
  // account.
  if (cancelled)
    result.end = ContainedResult::End::Cancelled;
  else if (tooLong)
    result.end = ContainedResult::End::OutputTooLong;
  else if (timedOut)
    result.end = ContainedResult::End::TimedOut;
  else if (WIFEXITED(status))
    result = {ContainedResult::End::Exited, WEXITSTATUS(status), std::move(result.output)};
  else
    result = {ContainedResult::End::Signalled, WIFSIGNALED(status) ? WTERMSIG(status) : 0, std::move(result.output)};
  return result;
}

}  // namespace veltrana
