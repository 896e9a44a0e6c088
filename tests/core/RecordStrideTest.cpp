// SPDX-License-Identifier: GPL-2.0-or-later
// The record reader under the access patterns of the plots: rows read on after a jump, columns
// walked with one positioning per sample at strides on both sides of the reader's jump distance,
// backwards, and past the end.
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/RecordFile.h"
#include "tests/support/RecordFiles.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

constexpr int kRecords = 100000;

class RecordStrideTest : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempFolder;
    path_ = dir_->File("numbers.rlt");
    RecordWriter w(path_);
    for (int i = 0; i < kRecords; ++i) w.Write(Real6(static_cast<Extended>(i)));
    w.Commit();
  }
  static void TearDownTestSuite() { delete dir_; }
  static inline test::TempFolder* dir_ = nullptr;
  static inline std::string path_;
};

TEST_P(RecordStrideTest, ColumnWalksAndRowsReadTheRightRecords) {
  const int stride = GetParam();
  RecordReader r(path_);
  // A column walk from a start inside the first block, then a row read on from a far position.
  for (int start : {3, 20000}) {
    for (int p = start; p < kRecords; p += stride) {
      r.Seek(static_cast<std::uint64_t>(p));
      ASSERT_EQ(r.Read().Value(), p);
    }
    r.Seek(static_cast<std::uint64_t>(start + 50000));
    for (int k = 0; k < 20000; ++k) ASSERT_EQ(r.Read().Value(), start + 50000 + k);
  }
  for (int p = kRecords - 1; p >= 0; p -= stride) {
    r.Seek(static_cast<std::uint64_t>(p));
    ASSERT_EQ(r.Read().Value(), p);
  }
  r.Seek(kRecords - 1);
  EXPECT_EQ(r.Read().Value(), kRecords - 1);
  EXPECT_TRUE(r.Eof());
  r.Seek(kRecords + stride);
  EXPECT_TRUE(r.Eof());
  EXPECT_THROW(r.Read(), ReadBeyondEnd);
}

INSTANTIATE_TEST_SUITE_P(Strides, RecordStrideTest, ::testing::Values(1, 15, 17, 2047, 2048, 2049, 16385, 40000));

}  // namespace
}  // namespace veltrana
