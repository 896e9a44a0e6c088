// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Starts a program of ours as a child in a folder, with the signal actions a shell would give it
// (none ignored, whatever the test runner was started with), and watches it.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace veltrana::test {

struct ChildStart {
  long long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes; -1 leaves it
  bool oneCore = false;          // runs it on one core, so that its work takes its plain time
  std::vector<std::string> environment;  // NAME=VALUE added to the test's own
  long long cpuSeconds = -1;             // RLIMIT_CPU, soft and hard as "ulimit -t" sets it; -1 leaves it
};

class ChildProgram {
 public:
  ChildProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
               const std::string& stderrFile, ChildStart start = {}) {
    pid_ = ::fork();
    if (pid_ != 0) return;
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ, SIGPIPE, SIGXCPU, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2,
                        SIGVTALRM, SIGPROF})
      ::signal(s, SIG_DFL);
    // A signal that dumps core by default (SIGQUIT, SIGXCPU) leaves no core file in the folder.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (start.cpuSeconds >= 0) {
      const rlimit r{static_cast<rlim_t>(start.cpuSeconds), static_cast<rlim_t>(start.cpuSeconds)};
      if (::setrlimit(RLIMIT_CPU, &r) != 0) ::_exit(124);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (::chdir(folder.c_str()) != 0) ::_exit(120);
    const int err = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err < 0 || ::dup2(err, 2) < 0) ::_exit(121);
    if (start.fileSizeLimit >= 0) {
      const rlimit r{static_cast<rlim_t>(start.fileSizeLimit), static_cast<rlim_t>(start.fileSizeLimit)};
      if (::setrlimit(RLIMIT_FSIZE, &r) != 0) ::_exit(122);
    }
    if (start.oneCore) {
      cpu_set_t one;
      if (::sched_getaffinity(0, sizeof one, &one) != 0) ::_exit(123);
      int first = 0;
      while (first < CPU_SETSIZE && !CPU_ISSET(first, &one)) ++first;
      CPU_ZERO(&one);
      CPU_SET(first, &one);
      if (::sched_setaffinity(0, sizeof one, &one) != 0) ::_exit(123);
    }
    for (const auto& e : start.environment) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ~ChildProgram() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  // Polls `ready` until it holds, the child ends, or `limit` passes; true when it held.
  bool WaitFor(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      if (ready()) return true;
      if (!ended_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
      if (ended_) return ready();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }
  void Signal(int signal) const { ::kill(pid_, signal); }
  // The wait status once it has ended; false when it is still running after `limit`.
  bool End(std::chrono::milliseconds limit) {
    WaitFor([this] { return ended_; }, limit);
    return ended_;
  }
  bool Killed() const { return ended_ && WIFSIGNALED(status_); }
  int KilledBy() const { return Killed() ? WTERMSIG(status_) : 0; }
  int ExitCode() const { return ended_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
  bool Ended() const { return ended_; }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
};

}  // namespace veltrana::test
