#pragma once
// Runs veltrana-cli (VELTRANA_CLI, set by the build) as a separate process through the shell.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace veltrana::testing {

struct CliOutcome {
  int exitCode;
  std::string output;  // stdout and stderr together
};

// arguments are already quoted for the shell.
inline CliOutcome RunCli(const std::string& arguments) {
  const std::string command = std::string(VELTRANA_CLI) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace veltrana::testing
