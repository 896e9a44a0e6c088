// veltrana-cli picture, run as a separate process: pictures converted as Open Diagram opens them,
// and hostile inputs that end within 5 seconds under a 1 GiB address-space limit with exit 1 and
// the message alone.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/RunCli.h"
#include "tests/support/PictureBytes.h"

namespace {

using namespace veltrana::test;
namespace fs = std::filesystem;
using Outcome = veltrana::testing::CliOutcome;

std::string Quote(const std::string& s) { return "'" + s + "'"; }

void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class PictureCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "veltrana-cli-picture-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  // Under `prlimit --as`, with a 20-second guard so that a hang fails the test rather than the run.
  Outcome Run(const std::string& arguments) {
    return veltrana::testing::RunCli("picture " + arguments);
  }
  Outcome RunLimited(const std::string& arguments) {
    const std::string command = "timeout 20 prlimit --as=1073741824 -- " + std::string(VELTRANA_CLI) + " picture " +
                                arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "popen failed"};
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
  }
  fs::path dir;
};

TEST_F(PictureCommand, HostileInputsEndQuicklyUnderAMemoryLimit) {
  Write(dir / "big.jpg", JpegClaiming(65500, 65500));
  Write(dir / "oob.emf", OutOfBoundsEmf());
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
      {"fifo.bmp", "File access denied\n"},
      {"zero.emf", "File access denied\n"},
      {"dir.jpg", "File access denied\n"},
  };
  for (const Row& r : rows) {
    const auto start = std::chrono::steady_clock::now();
    const Outcome o = RunLimited(Quote((dir / r.file).string()) + " -o " + Quote((dir / "out.bmp").string()));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(o.exitCode, 1) << r.file;
    EXPECT_EQ(o.output, r.message) << r.file;
    EXPECT_LT(took, std::chrono::seconds(5)) << r.file;
    EXPECT_FALSE(fs::exists(dir / "out.bmp")) << r.file;
  }
}

// A bitmap comes out as the same 24-bit bitmap; a metafile comes out as the picture the diagram
// would hold, in PNG when the name asks for it.
TEST_F(PictureCommand, WritesTheDrawablePicture) {
  const std::string bitmap = Bitmap24(30, 20);
  Write(dir / "in.bmp", bitmap);
  Outcome o = RunLimited(Quote((dir / "in.bmp").string()) + " -o " + Quote((dir / "out.bmp").string()));
  ASSERT_EQ(o.exitCode, 0) << o.output;
  EXPECT_EQ(o.output, "");
  EXPECT_EQ(Contents(dir / "out.bmp"), bitmap);

  Write(dir / "in.emf", RedRectangleEmf());
  o = RunLimited(Quote((dir / "in.emf").string()) + " -o " + Quote((dir / "out.png").string()));
  ASSERT_EQ(o.exitCode, 0) << o.output;
  EXPECT_EQ(Contents(dir / "out.png").substr(0, 8), "\x89PNG\r\n\x1A\n");
}

TEST_F(PictureCommand, FailuresAndUsage) {
  Write(dir / "in.gif", "GIF89a");
  struct Row {
    std::string arguments;
    int exitCode;
    std::string output;
  };
  const Row rows[] = {
      {Quote((dir / "in.gif").string()) + " -o out.bmp", 1, "Unknown picture file extension (.gif)\n"},
      {Quote((dir / "missing.bmp").string()) + " -o out.bmp", 1, "File not found\n"},
  };
  for (const Row& r : rows) {
    const Outcome o = Run(r.arguments);
    EXPECT_EQ(o.exitCode, r.exitCode) << r.arguments;
    EXPECT_EQ(o.output, r.output) << r.arguments;
  }
  EXPECT_EQ(Run(Quote((dir / "in.gif").string())).exitCode, 2);  // no -o
  EXPECT_EQ(Run("-o out.bmp").exitCode, 2);                       // no picture
}

}  // namespace
