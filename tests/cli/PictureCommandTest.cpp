// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli picture, run as a separate process: pictures converted as Open Diagram opens them,
// and hostile inputs that end within 5 seconds of processor time under a 1 GiB address-space limit with exit 1 and
// the message alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/pictures/HostileBytes.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/ProcessorTime.h"
#include "tests/support/RunCli.h"

namespace {

using namespace veltrana::test;
namespace fs = std::filesystem;

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Under `prlimit --as`, with a 20-second guard so that a hang fails the test rather than the run;
// `environment` (NAME=VALUE ...) goes before the command.
CliRun RunLimited(const std::string& arguments, const std::string& environment = "", const char* subcommand = "picture") {
  const TempFolder streams;
  const std::string command = environment + " timeout 20 prlimit --as=1073741824 -- '" VELTRANA_CLI "' " + subcommand +
                              " " + arguments + " >'" + streams.File("stdout") + "' 2>'" + streams.File("stderr") + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(streams.File("stdout")),
          ReadBytes(streams.File("stderr"))};
}

TEST(PictureCommand, HostileInputsEndQuicklyUnderAMemoryLimit) {
  const TempFolder dir;
  WriteBytes(dir / "big.jpg", JpegClaiming(65500, 65500));
  WriteBytes(dir / "oob.emf", OutOfBoundsEmf());
  WriteBytes(dir / "big.ico", IconWithPng(10000, 10000, false));
  ASSERT_EQ(::mkfifo((dir / "fifo.bmp").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero.emf");
  fs::create_directory(dir / "dir.jpg");
  struct Row {
    const char* file;
    const char* message;
  };
  const Row rows[] = {
      {"big.jpg", "Picture of 65500 x 65500 pixels is too large (the limit is 33554432 pixels)\n"},
      {"oob.emf", "Metafile is not valid\n"},
      // The message alone: the PNG library never sees the picture, so it says nothing of its own.
      {"big.ico", "Picture of 10000 x 10000 pixels is too large (the limit is 33554432 pixels)\n"},
      {"fifo.bmp", "File access denied\n"},
      {"zero.emf", "File access denied\n"},
      {"dir.jpg", "File access denied\n"},
  };
  for (const Row& r : rows) {
    const ProcessorClock work;
    const CliRun run = RunLimited(Quote(dir / r.file) + " -o " + Quote(dir / "out.bmp"));
    EXPECT_EQ(run.exitCode, 1) << r.file;
    EXPECT_EQ(run.err, "veltrana-cli: " + (dir / r.file) + ": " + r.message) << r.file;
    EXPECT_EQ(run.out, "") << r.file;
    // The processor time of the program and the helper it started; the guard of RunLimited ends a hang.
    EXPECT_LT(work.ElapsedMs(), 5000) << r.file;
    EXPECT_FALSE(fs::exists(dir / "out.bmp")) << r.file;
  }
}

// A bitmap comes out as the same 24-bit bitmap; a metafile comes out as the picture the diagram
// would hold, in PNG when the name asks for it.
TEST(PictureCommand, WritesTheDrawablePicture) {
  const TempFolder dir;
  const std::string bitmap = Bitmap24(30, 20);
  WriteBytes(dir / "in.bmp", bitmap);
  CliRun run = RunLimited(Quote(dir / "in.bmp") + " -o " + Quote(dir / "out.bmp"));
  ASSERT_EQ(run.exitCode, 0) << run.Output();
  EXPECT_EQ(run.Output(), "");
  EXPECT_EQ(ReadBytes(dir / "out.bmp"), bitmap);

  WriteBytes(dir / "in.emf", RedRectangleEmf());
  for (const char* name : {"out.png", "OUT.PNG", "out.Png"}) {
    run = RunLimited(Quote(dir / "in.emf") + " -o " + Quote(dir / name));
    ASSERT_EQ(run.exitCode, 0) << run.Output();
    EXPECT_EQ(ReadBytes(dir / name).substr(0, 8), "\x89PNG\r\n\x1A\n") << name;
  }
}

// render and picture draw into memory on the offscreen platform, whatever platform the
// environment names and whether or not a display is there.
TEST(PictureCommand, RenderAndPictureIgnoreTheEnvironmentsPlatform) {
  const TempFolder dir;
  WriteBytes(dir / "in.emf", RedRectangleEmf());
  ASSERT_EQ(RunCli("sample --curve 0 -o " + Quote(dir / "in.rlt")).exitCode, 0);
  for (const char* platform : {"wayland", "xcb", "no-such-platform"}) {
    const std::string environment = std::string("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=") + platform;
    CliRun run = RunLimited(Quote(dir / "in.emf") + " -o " + Quote(dir / "picture.bmp"), environment);
    EXPECT_EQ(run.exitCode, 0) << platform << ": " << run.Output();
    EXPECT_EQ(run.Output(), "") << platform;
    run = RunLimited(Quote(dir / "in.rlt") + " --page XY -o " + Quote(dir / "render.bmp"), environment, "render");
    EXPECT_EQ(run.exitCode, 0) << platform << ": " << run.Output();
    EXPECT_EQ(run.Output(), "") << platform;
  }
}

TEST(PictureCommand, FailuresAndUsage) {
  const TempFolder dir;
  WriteBytes(dir / "in.gif", "GIF89a");
  WriteBytes(dir / "in.bmp", Bitmap24(4, 4));
  struct Row {
    std::string arguments;
    int exitCode;
    std::string err;
  };
  const Row rows[] = {
      {Quote(dir / "in.gif") + " -o out.bmp", 1,
       "veltrana-cli: " + (dir / "in.gif") + ": Unknown picture file extension (.gif)\n"},
      {Quote(dir / "missing.bmp") + " -o out.bmp", 1, "veltrana-cli: " + (dir / "missing.bmp") + ": File not found\n"},
      {Quote(dir / "in.bmp") + " -o " + Quote(dir / "no-such-folder/out.bmp"), 1,
       "veltrana-cli: " + (dir / "no-such-folder/out.bmp") + ": the folder " + (dir / "no-such-folder") +
           " does not exist: File not found\n"},
  };
  for (const Row& r : rows) {
    const CliRun run = RunCli("picture " + r.arguments, dir.Path().string());
    EXPECT_EQ(run.exitCode, r.exitCode) << r.arguments;
    EXPECT_EQ(run.err, r.err) << r.arguments;
    EXPECT_EQ(run.out, "") << r.arguments;
  }
  EXPECT_EQ(RunCli("picture " + Quote(dir / "in.gif")).exitCode, 2);  // no -o
  EXPECT_EQ(RunCli("picture -o out.bmp").exitCode, 2);                // no picture
}

}  // namespace
