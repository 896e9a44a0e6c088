// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Runs veltrana-cli (VELTRANA_CLI, set by the build) as a separate process through the shell.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/TempFolder.h"

namespace veltrana::test {

struct CliRun {
  int exitCode;
  std::string out, err;
  // Both streams, for a check that does not care which one a text went to.
  std::string Output() const { return out + err; }
};

// The arguments are already quoted for the shell; the program runs in `folder`, or in the current
// directory when it is empty.
inline CliRun RunCli(const std::string& arguments, const std::string& folder = "") {
  const TempFolder streams;
  const std::string command = (folder.empty() ? "" : "cd '" + folder + "' && ") + "'" VELTRANA_CLI "' " + arguments +
                              " >'" + streams.File("stdout") + "' 2>'" + streams.File("stderr") + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(streams.File("stdout")),
          ReadBytes(streams.File("stderr"))};
}

// Runs a shell command line in `folder`; "CLI" in it stands for the program, which a hang ends after
// 10 s (exit 124).
inline CliRun RunShell(const TempFolder& folder, const std::string& line) {
  std::string command = line;
  for (std::size_t at; (at = command.find("CLI")) != std::string::npos;)
    command.replace(at, 3, "timeout 10 '" VELTRANA_CLI "'");
  const TempFolder streams;
  const std::string full = "cd '" + folder.Path().string() + "' && { " + command + " ; } >'" + streams.File("stdout") +
                           "' 2>'" + streams.File("stderr") + "'";
  const int status = std::system(full.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(streams.File("stdout")),
          ReadBytes(streams.File("stderr"))};
}

}  // namespace veltrana::test
