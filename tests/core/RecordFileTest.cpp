// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/Errors.h"
#include "core/RecordFile.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

namespace fs = std::filesystem;

class RecordFileTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return folder_.File(name); }
  // Opened as binary and copied by stream buffer iterators, so white space and line ends are
  // compared too.
  std::string Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  test::TempFolder folder_;
};

TEST_F(RecordFileTest, WritesRecordsAndReadsThemBackWithPositioning) {
  const auto path = Path("a.rlt");
  {
    RecordWriter w(path);
    for (int i = 0; i < 40000; ++i) w.Write(Real6(static_cast<Extended>(i)));
    // Needed before the writer goes out of scope: without it the records would be dropped, as the
    // next test shows.
    w.Commit();
  }
  EXPECT_EQ(fs::file_size(path), 40000u * 6);
  RecordReader r(path);
  EXPECT_EQ(r.RecordCount(), 40000u);
  EXPECT_EQ(r.Read().Value(), 0.0);
  // Positions count records from zero, not bytes, so 39999 is the last of the 40,000.
  r.Seek(39999);
  EXPECT_EQ(r.Read().Value(), 39999.0);
  // The end is reported as soon as the last record is read, with no failed read needed first.
  EXPECT_TRUE(r.Eof());
  EXPECT_THROW(r.Read(), ReadBeyondEnd);
  // Positioning back must also work after a read that threw, and reading then goes on record by
  // record.
  r.Seek(17);
  EXPECT_EQ(r.Read().Value(), 17.0);
  EXPECT_EQ(r.Read().Value(), 18.0);
}

TEST_F(RecordFileTest, AnUncommittedWriterLeavesTheOldFileAndNoTemporary) {
  const auto path = Path("keep.rlt");
  { std::ofstream(path, std::ios::binary) << "old contents"; }
  {
    RecordWriter w(path);
    w.Write(Real6(1.0L));
  }
  EXPECT_EQ(Read(path), "old contents");
  // One directory entry means that keep.rlt is alone and the temporary is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1);
}

TEST_F(RecordFileTest, ReportsMissingFilesAndDirectories) {
  EXPECT_THROW(RecordReader(Path("missing.rlt")), FileNotFound);
  EXPECT_THROW(RecordWriter(Path("no/such/dir.rlt")), FileNotFound);
  // A folder as the target is refused as such, while a missing parent folder counts as not found.
  EXPECT_THROW(RecordWriter(folder_.Path().string()), FileAccessDenied);
  try {
    RecordReader r(Path("missing.rlt"));
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "File not found");
  }
}

TEST_F(RecordFileTest, ATrailingPieceIsNoRecord) {
  const auto path = Path("odd.rlt");
  { std::ofstream(path, std::ios::binary) << "12345678"; }
  RecordReader r(path);
  // Eight bytes hold one record of six; the two left over are not counted.
  EXPECT_EQ(r.RecordCount(), 1u);
}

}  // namespace
}  // namespace veltrana
