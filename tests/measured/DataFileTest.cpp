// SPDX-License-Identifier: GPL-2.0-or-later
// Data files as they are opened: regular files only, at once and without blocking, within the size
// limit; standard input bounded the same way; the legend's name; the certified problem files as
// they are.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>

#include "core/Errors.h"
#include "measured/MeasuredData.h"
#include "tests/support/FileTestSupport.h"

namespace veltrana {
namespace {

using test::InChild;
using test::TempFolder;

// A file of `size` bytes that starts with `start`, the rest a hole that reads as zero bytes.
std::string SparseFile(const TempFolder& f, const std::string& name, const std::string& start, std::uint64_t size) {
  const std::string path = f / name;
  test::WriteBytes(path, start);
  std::filesystem::resize_file(path, size);
  return path;
}

// One point then a comment that runs to the end: a file of exactly `size` bytes that reads.
std::string OnePointFile(const TempFolder& f, const std::string& name, std::uint64_t size) {
  return SparseFile(f, name, "1 2\n#", size);
}

// Reads `path`, which must hold the one point (1, 2).
MeasuredData ReadOnePoint(const std::string& path) {
  MeasuredData data = ReadMeasuredData(path, DataColumns{});
  if (data.Size() != 1 || data.X[0] != 1 || data.Y[0] != 2) throw std::runtime_error("read other points");
  return data;
}

struct FileCase {
  const char* name;
  std::function<std::string(const TempFolder&)> make;  // returns the path to read
  const char* message;                                 // "" when the one point is read
};

std::ostream& operator<<(std::ostream& os, const FileCase& c) { return os << c.name; }

const FileCase kFileCases[] = {
    {"RegularFile", [](const TempFolder& f) { return OnePointFile(f, "one.txt", 10); }, ""},
    {"AtTheLimit", [](const TempFolder& f) { return OnePointFile(f, "limit.txt", kMaxDataFileBytes); }, ""},
    {"TooLarge", [](const TempFolder& f) { return OnePointFile(f, "large.txt", kMaxDataFileBytes + 1); },
     "File too large: 67108865 bytes, the limit is 67108864 bytes"},
    {"Folder", [](const TempFolder& f) { return f.Path().string(); }, "File access denied"},
    {"FifoWithoutWriter",
     [](const TempFolder& f) {
       ::mkfifo((f / "data.fifo").c_str(), 0644);
       return f / "data.fifo";
     },
     "File access denied"},
    {"EndlessDevice", [](const TempFolder&) { return std::string("/dev/zero"); }, "File access denied"},
    {"Missing", [](const TempFolder& f) { return f / "missing.txt"; }, "File not found"},
};

class DataFileTest : public ::testing::TestWithParam<FileCase> {
 protected:
  TempFolder folder_;
};

// Each runs in a child that a hang would end, so a blocking open fails the test instead of stopping
// the suite; a refusal comes before anything is read, at once.
TEST_P(DataFileTest, ReadsOrRefusesAtOnce) {
  const FileCase& c = GetParam();
  const std::string path = c.make(folder_);
  const auto start = std::chrono::steady_clock::now();
  // Core's words, after the name of the file they concern.
  EXPECT_EQ(InChild([&] { ReadOnePoint(path); }), *c.message ? path + ": " + c.message : std::string());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

INSTANTIATE_TEST_SUITE_P(Files, DataFileTest, ::testing::ValuesIn(kFileCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Standard input as "-": whatever it is connected to, it is read up to one byte past the limit and
// no further, so that an endless stream ends too.
struct InputCase {
  const char* name;
  std::function<int(const TempFolder&)> open;  // returns the descriptor standard input becomes
  const char* message;
};

std::ostream& operator<<(std::ostream& os, const InputCase& c) { return os << c.name; }

int PipeHolding(const std::string& bytes) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  if (::write(fds[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return -1;
  ::close(fds[1]);
  return fds[0];
}

const InputCase kInputCases[] = {
    {"Pipe", [](const TempFolder&) { return PipeHolding("# from a pipe\r\n1;2\r\n"); }, ""},
    {"EmptyPipe", [](const TempFolder&) { return PipeHolding(""); }, "standard input: no data points"},
    {"BadNumberNamesStandardInput", [](const TempFolder&) { return PipeHolding("1 2\n3 z\n"); },
     "standard input:2:3: 'z' is not a valid floating point value"},
    {"FileAtTheLimit",
     [](const TempFolder& f) { return ::open(OnePointFile(f, "in.txt", kMaxDataFileBytes).c_str(), O_RDONLY); }, ""},
    {"FileTooLarge",
     [](const TempFolder& f) { return ::open(OnePointFile(f, "in.txt", kMaxDataFileBytes + 1).c_str(), O_RDONLY); },
     "standard input: File too large: more than 67108864 bytes, the limit is 67108864 bytes"},
    {"EndlessDevice", [](const TempFolder&) { return ::open("/dev/zero", O_RDONLY); },
     "standard input: File too large: more than 67108864 bytes, the limit is 67108864 bytes"},
};

class DataInputTest : public ::testing::TestWithParam<InputCase> {
 protected:
  TempFolder folder_;
};

TEST_P(DataInputTest, ReadsStandardInputWithinTheLimit) {
  const InputCase& c = GetParam();
  EXPECT_EQ(InChild([&] {
              const int fd = c.open(folder_);
              if (fd < 0 || ::dup2(fd, STDIN_FILENO) < 0) throw std::runtime_error("no input");
              if (ReadOnePoint("-").Name != "standard input")
                throw std::runtime_error("not named standard input");
            }),
            c.message);
}

INSTANTIATE_TEST_SUITE_P(Inputs, DataInputTest, ::testing::ValuesIn(kInputCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// The legend shows the file's name without its folder; a message names the file as it was given.
TEST(DataFileNameTest, LegendWithoutFolderMessageAsGiven) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "sub");
  test::WriteBytes(folder / "sub/good.txt", "x y\n1 2\n");
  const MeasuredData data = ReadMeasuredData(folder / "sub/good.txt", DataColumns{});
  EXPECT_EQ(data.Name, "good.txt");
  EXPECT_EQ(data.ColumnNames, (std::vector<std::string>{"x", "y"}));
  test::WriteBytes(folder / "sub/bad.txt", "1 2\n3 4\n5 6 7\n8 9\n");
  try {
    ReadMeasuredData(folder / "sub/bad.txt", DataColumns{1, 2, 3});
    ADD_FAILURE() << "read";
  } catch (const RefusedError& e) {
    EXPECT_EQ(std::string(e.what()), folder / "sub/bad.txt:1: the row has 2 columns, too few for column 3 (the columns are separated by blanks, as in line 1)");
  }
  // A bad choice of columns is told before the file is looked at.
  try {
    ReadMeasuredData(folder / "missing.txt", DataColumns{1, 0, 0});
    ADD_FAILURE() << "read";
  } catch (const RefusedError& e) {
    EXPECT_STREQ(e.what(), "The Y column must be 1 or more, not 0");
  }
}

// The certified problem files read as they are: every observation, each value as the C++ library
// reads it in the classic locale.
class CertifiedProblemTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CertifiedProblemTest, ReadsEveryObservation) {
  const std::string path = std::string(VELTRANA_DATA_PROBLEMS) + "/" + GetParam() + ".txt";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::size_t observations = 0;
  std::vector<Extended> x, y;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# obs: ", 0) == 0) observations = std::stoul(line.substr(7));
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    row.imbue(std::locale::classic());
    Extended a = 0, b = 0;
    row >> a >> b;
    ASSERT_TRUE(row) << line;
    x.push_back(a);
    y.push_back(b);
  }
  ASSERT_GT(observations, 0u);
  const MeasuredData data = ReadMeasuredData(path, DataColumns{});
  EXPECT_EQ(data.Name, std::string(GetParam()) + ".txt");
  EXPECT_EQ(data.Size(), observations);
  EXPECT_EQ(data.X, x);
  EXPECT_EQ(data.Y, y);
  EXPECT_TRUE(data.ColumnNames.empty());
  EXPECT_FALSE(data.Weighted());
}

INSTANTIATE_TEST_SUITE_P(Problems, CertifiedProblemTest, ::testing::Values("Misra1a", "Kirby2", "MGH09"),
                         [](const auto& instance) { return std::string(instance.param); });

}  // namespace
}  // namespace veltrana
