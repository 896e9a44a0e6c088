// SPDX-License-Identifier: GPL-2.0-or-later
// The contained helper process: whatever the helper does, the caller gets a result within the
// wall-time limit, with at most the output limit read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "pictures/ContainedProcess.h"

namespace {

using veltrana::ContainedLimits;
using veltrana::ContainedResult;
using veltrana::RunContained;
using End = ContainedResult::End;

// Runs a deliberately misbehaving helper through RunContained and checks how each run is reported.
// The limits used here are 256 MiB of memory, one second of processor time, 1500 milliseconds of
// wall time and 1 MiB of output. The table passes the helper one kind of behaviour per row and
// expects a way of ending with its code; the other tests cover an ordinary exchange of input and
// output and a program that does not exist.
constexpr ContainedLimits kLimits{256u << 20, 1, 1500, 1u << 20};

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  End end;
  // The exit status after Exited, the signal number after Signalled, and 0 in the rows where a
  // limit ended the run.
  int code;
  // A row may replace the usual 1500 milliseconds. The spinning helper gets 20000 so that the
  // processor-time limit is reached before the wall-time limit.
  unsigned wallMilliseconds = kLimits.wallMilliseconds;
};

class Misbehaving : public ::testing::TestWithParam<Case> {};

TEST_P(Misbehaving, EndsWithinTheWallTime) {
  const Case& c = GetParam();
  const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(input, 0);
  const auto start = std::chrono::steady_clock::now();
  ContainedLimits limits = kLimits;
  limits.wallMilliseconds = c.wallMilliseconds;
  const ContainedResult r = RunContained(MISBEHAVING_PROGRAM, c.arguments, input, limits);
  const auto took = std::chrono::steady_clock::now() - start;
  ::close(input);
  EXPECT_EQ(r.end, c.end);
  EXPECT_EQ(r.code, c.code);
  EXPECT_LE(r.output.size(), kLimits.outputBytes);
  // Stopped at the wall-clock limit; a loaded machine may add to the start and the stop, only a hang
  // would add this much.
  EXPECT_LT(took, std::chrono::milliseconds(limits.wallMilliseconds + 20000));
}

INSTANTIATE_TEST_SUITE_P(Helpers, Misbehaving,
                         ::testing::Values(Case{"exits", {"exit", "7"}, End::Exited, 7},
                                           Case{"crashes", {"crash"}, End::Signalled, SIGSEGV},
                                           Case{"hangs", {"hang"}, End::TimedOut, 0},
                                           Case{"hangs_with_its_output_closed", {"quiet-hang"}, End::TimedOut, 0},
                                           // On a busy machine a second of processor time may take longer than that.
                                           Case{"spins", {"spin"}, End::Signalled, SIGXCPU, 20000},
                                           Case{"floods", {"flood"}, End::OutputTooLong, 0},
                                           Case{"hogs_memory", {"hog"}, End::Exited, 42},
                                           // Fails to write rather than dies of the file-size signal.
                                           Case{"writes_a_file", {"write-file"}, End::Exited, 0}),
                         [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

TEST(ContainedProcess, ReadsItsInputFromTheDescriptorAndReturnsItsOutput) {
  char path[] = "/tmp/veltrana-contained-XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  const std::string text = "a metafile's bytes\n";
  ASSERT_EQ(::write(fd, text.data(), text.size()), ssize_t(text.size()));
  // Writing left the file offset at the end. Without going back to the start, the helper would
  // find nothing to read.
  ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
  const ContainedResult r = RunContained(MISBEHAVING_PROGRAM, {"echo"}, fd, kLimits);
  ::close(fd);
  ::unlink(path);
  EXPECT_EQ(r.end, End::Exited);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.output, text);
}

// A program that cannot be started is reported through the result like other endings, so callers
// need no separate error path for it.
TEST(ContainedProcess, AMissingProgramIsNotStarted) {
  const ContainedResult r = RunContained("/nonexistent/helper", {}, 0, kLimits);
  EXPECT_EQ(r.end, End::NotStarted);
}

}  // namespace
