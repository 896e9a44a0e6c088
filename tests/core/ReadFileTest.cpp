// SPDX-License-Identifier: GPL-2.0-or-later
// Opening files to read: regular files only, at once and without blocking; whole-file reads within
// their limit; record files that follow a file shrinking under them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>

#include "core/Errors.h"
#include "core/RecordFile.h"
#include "core/ReadFile.h"
#include "tests/support/FileTestSupport.h"

namespace veltrana {
namespace {

using test::TempFolder;
using test::InChild;

struct OpenCase {
  const char* name;
  std::function<std::string(const TempFolder&)> make;  // returns the path to open
  const char* message;                              // "" when the file is read
  const char* contents;
};

std::ostream& operator<<(std::ostream& os, const OpenCase& c) { return os << c.name; }

std::string Regular(const TempFolder& f) {
  test::WriteBytes(f / "plain.txt", "twelve bytes");
  return f / "plain.txt";
}

const OpenCase kOpenCases[] = {
    {"RegularFile", Regular, "", "twelve bytes"},
    {"LinkToRegularFile",
     [](const TempFolder& f) {
       std::filesystem::create_symlink(Regular(f), f / "link.txt");
       return f / "link.txt";
     },
     "", "twelve bytes"},
    {"Folder", [](const TempFolder& f) { return f.Path().string(); }, "File access denied", ""},
    {"FifoWithoutWriter",
     [](const TempFolder& f) {
       ::mkfifo((f / "f.rlt").c_str(), 0644);
       return f / "f.rlt";
     },
     "File access denied", ""},
    {"LinkToEndlessDevice",
     [](const TempFolder& f) {
       std::filesystem::create_symlink("/dev/zero", f / "zero.emf");
       return f / "zero.emf";
     },
     "File access denied", ""},
    {"Socket",
     [](const TempFolder& f) {
       const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       const std::string path = f / "s.txt";
       std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
       ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
       ::close(s);
       return path;
     },
     "File access denied", ""},
    {"Missing", [](const TempFolder& f) { return f / "missing.rlt"; }, "File not found", ""},
    {"MissingFolder", [](const TempFolder& f) { return f / "none/missing.rlt"; }, "File not found", ""},
    {"BelowAFile", [](const TempFolder& f) { return Regular(f) + "/x"; }, "File not found", ""},
    {"TooLarge",
     [](const TempFolder& f) {
       test::WriteBytes(f / "big.wmf", std::string(101, 'x'));
       return f / "big.wmf";
     },
     "File too large: 101 bytes, the limit is 100 bytes", ""},
    {"AtTheLimit",
     [](const TempFolder& f) {
       test::WriteBytes(f / "fits.wmf", std::string(100, 'y'));
       return f / "fits.wmf";
     },
     "", "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy"},
};

class OpenToReadTest : public ::testing::TestWithParam<OpenCase> {
 protected:
  TempFolder folder_;
};

// Every case ends at once with its message, whether it is read whole or as records. Each runs in a
// child that a hang would end, so a blocking open fails the test instead of stopping the suite.
TEST_P(OpenToReadTest, GivesTheSameAnswerToEveryReader) {
  const OpenCase& c = GetParam();
  const std::string path = c.make(folder_);
  std::string contents;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(InChild([&] {
              const std::string bytes = ReadWholeFile(path, 100);
              if (bytes != c.contents) throw std::runtime_error("read '" + bytes + "'");
            }),
            c.message);
  EXPECT_EQ(InChild([&] { RecordReader reader(path); }), std::string(c.message).rfind("File too", 0) == 0 ? "" : c.message);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

INSTANTIATE_TEST_SUITE_P(Files, OpenToReadTest, ::testing::ValuesIn(kOpenCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(ReadWholeFileTest, AppendsAndKeepsTheDefaultLimit) {
  TempFolder folder;
  std::string bytes = "before:";
  ReadWholeFile(Regular(folder), bytes);
  EXPECT_EQ(bytes, "before:twelve bytes");
  EXPECT_EQ(kMaxWholeFileBytes, 64u << 20);
  // A sparse file just over the default limit is refused by its size, without being read.
  const std::string big = folder / "huge.emf";
  { std::ofstream(big) << ""; }
  std::filesystem::resize_file(big, kMaxWholeFileBytes + 1);
  try {
    ReadWholeFile(big);
    ADD_FAILURE() << "read";
  } catch (const RefusedError& e) {
    EXPECT_STREQ(e.what(), "File too large: 67108865 bytes, the limit is 67108864 bytes");
  }
}

// A record file that shrinks while it is read ends where it ends, as one written short does:
// no "Read beyond end of file" for the samples that are gone, and a piece of a record is no record.
TEST(ShrinkingRecordFileTest, EndsWhereTheFileEndsNow) {
  TempFolder folder;
  const std::string path = folder / "shrinks.rlt";
  {
    RecordWriter w(path);
    for (int i = 0; i < 40000; ++i) w.Write(Real6(static_cast<Extended>(i)));
    w.Commit();
  }
  RecordReader reader(path);
  EXPECT_EQ(reader.RecordCount(), 40000u);
  EXPECT_EQ(reader.Read().Value(), 0.0);  // reads ahead one block
  std::filesystem::resize_file(path, 20000 * 6 + 3);
  std::uint64_t n = 1;
  while (!reader.Eof()) {
    EXPECT_EQ(reader.Read().Value(), static_cast<double>(n));
    ++n;
  }
  EXPECT_EQ(n, 20000u);
  EXPECT_EQ(reader.RecordCount(), 20000u);
  EXPECT_THROW(reader.Read(), ReadBeyondEnd);
  reader.Seek(30000);
  EXPECT_TRUE(reader.Eof());
  reader.Seek(19999);
  EXPECT_FALSE(reader.Eof());
  EXPECT_EQ(reader.Read().Value(), 19999.0);
  // Cut below the header, the header read fails as it does for a file short from the start.
  std::filesystem::resize_file(path, 4 * 6);
  reader.Seek(25000);
  EXPECT_THROW(reader.Read(), ReadBeyondEnd);
}

}  // namespace
}  // namespace veltrana
