// SPDX-License-Identifier: GPL-2.0-or-later
// The samples as CSV with progress: the reports count the records read, the text is the same with
// and without them, and a cancel hands on nothing after it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Parameters.h"
#include "engine/SampleRequests.h"
#include "samplefile/SampleCsv.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

// Records every report and stops at the one numbered stopAt (counted from 0), if any.
class Reports : public WorkProgress {
 public:
  explicit Reports(int stopAt = -1) : stopAt_(stopAt) {}
  bool Advance(std::uint64_t done, std::uint64_t total) override {
    seen.emplace_back(done, total);
    return static_cast<int>(seen.size()) - 1 != stopAt_;
  }
  std::vector<std::pair<std::uint64_t, std::uint64_t>> seen;

 private:
  int stopAt_;
};

struct Text {
  std::string bytes;
  int pieces = 0;
  CsvSink Sink() {
    return [this](const char* data, std::size_t size) {
      bytes.append(data, size);
      ++pieces;
    };
  }
};

class SampleCsvProgressTest : public ::testing::TestWithParam<Page> {
 protected:
  // Some megabytes of text, so that it comes in many pieces.
  std::string File() {
    WorkingParameters p = DefaultParameters();
    p.SampleX = {Real6(-10), Real6(10), Real6(GetParam() == Page::XY ? 0.0001 : 0.02)};
    p.SampleY = {Real6(-1), Real6(1), Real6(0.01)};
    const std::string path = dir_.File("samples.rlt");
    WriteSampleFile(GetParam(), path, p);
    return path;
  }
  test::TempFolder dir_;
};

TEST_P(SampleCsvProgressTest, ReportsCountTheRecordsRead) {
  const std::string path = File();
  Text plain, watched;
  WriteSamplesCsv(path, GetParam(), plain.Sink());
  Reports reports;
  WriteSamplesCsv(path, GetParam(), watched.Sink(), &reports);
  EXPECT_EQ(watched.bytes, plain.bytes);
  ASSERT_GT(watched.pieces, 10);
  // One before anything is handed on, one after each piece, and one when all is done.
  ASSERT_EQ(reports.seen.size(), static_cast<std::size_t>(watched.pieces) + 2);
  const std::uint64_t total = reports.seen.front().second;
  EXPECT_EQ(reports.seen.front().first, 0u);
  EXPECT_GT(total, 200000u);
  for (std::size_t i = 1; i < reports.seen.size(); ++i) {
    EXPECT_EQ(reports.seen[i].second, total);
    EXPECT_GE(reports.seen[i].first, reports.seen[i - 1].first);
  }
  EXPECT_EQ(reports.seen.back().first, total);
}

TEST_P(SampleCsvProgressTest, CancelHandsOnNothingMore) {
  const std::string path = File();
  for (const int stopAt : {0, 3}) {
    Text text;
    Reports reports(stopAt);
    EXPECT_THROW(WriteSamplesCsv(path, GetParam(), text.Sink(), &reports), WorkCancelled);
    EXPECT_EQ(text.pieces, stopAt) << "stopped at report " << stopAt;
    EXPECT_EQ(reports.seen.size(), static_cast<std::size_t>(stopAt) + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SampleCsvProgressTest, ::testing::Values(Page::XY, Page::XYZ),
                         [](const auto& layout) { return std::string(layout.param == Page::XY ? "XY" : "XYZ"); });

}  // namespace
}  // namespace veltrana
