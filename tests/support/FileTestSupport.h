// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Helpers of the file tests: a forked child in which a save runs under a file-size limit (a disk
// that fills at a chosen byte) or without root's powers.
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "tests/support/TempFolder.h"

namespace veltrana::test {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

struct ChildLimits {
  long long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes; -1 leaves it
  bool unprivileged = false;     // run as nobody when the test runs as root
};

// Runs `body` in a forked child: "" when it returned, else the message of what it threw. A child
// that dies or hangs for 10 s reports so instead.
inline std::string InChild(const std::function<void()>& body, ChildLimits limits = {}) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "pipe failed";
  const pid_t pid = ::fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    ::close(pipeFds[0]);
    ::alarm(10);
    std::string report;
    try {
      if (limits.fileSizeLimit >= 0) {
        // The limit turns a write past it into EFBIG instead of ending the process.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{static_cast<rlim_t>(limits.fileSizeLimit), static_cast<rlim_t>(limits.fileSizeLimit)};
        if (::setrlimit(RLIMIT_FSIZE, &r) != 0) throw std::runtime_error("setrlimit failed");
      }
      if (limits.unprivileged && ::geteuid() == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
          throw std::runtime_error("could not drop privileges");
      }
      body();
    } catch (const std::exception& e) {
      report = e.what();
      if (report.empty()) report = "(empty message)";
    }
    (void)!::write(pipeFds[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string report;
  char buffer[256];
  ssize_t n;
  while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) report.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return "child ended by signal " + std::to_string(WTERMSIG(status));
  return report;
}

}  // namespace veltrana::test
