// SPDX-License-Identifier: GPL-2.0-or-later
// The hand-over of runs from the worker threads to the sink: file order, bounded memory, the first
// failure in order whatever the threads' timing, and a stop on request.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/OrderedRuns.h"

namespace veltrana {
namespace {

// Each record is its own number, 8 bytes.
OrderedRuns Numbers(std::uint64_t records, std::size_t run, unsigned workers) {
  OrderedRuns w;
  w.Records = records;
  w.RunRecords = run;
  w.RecordBytes = 8;
  w.Workers = workers;
  w.Evaluate = [](std::uint64_t first, std::size_t count, std::uint8_t* out) {
    for (std::size_t k = 0; k < count; ++k) {
      const std::uint64_t v = first + k;
      std::memcpy(out + 8 * k, &v, 8);
    }
  };
  return w;
}

TEST(OrderedRunsTest, TheSinkGetsEveryRecordInOrderWithBoundedRunsHeld) {
  for (const unsigned workers : {1u, 2u, 7u}) {
    SCOPED_TRACE(workers);
    OrderedRuns w = Numbers(10007, 100, workers);
    std::atomic<int> started{0}, sunk{0}, mostAhead{0};
    const auto evaluate = w.Evaluate;
    w.Evaluate = [&](std::uint64_t first, std::size_t count, std::uint8_t* out) {
      const int ahead = ++started - sunk;
      for (int m = mostAhead; ahead > m && !mostAhead.compare_exchange_weak(m, ahead);) {
      }
      evaluate(first, count, out);
    };
    std::vector<std::uint64_t> got;
    w.Sink = [&](const std::uint8_t* bytes, std::size_t size) {
      // Slow down the sink now and then, so that the workers run ahead as far as they may.
      if (got.size() % 1000 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      for (std::size_t k = 0; k < size; k += 8) {
        std::uint64_t v;
        std::memcpy(&v, bytes + k, 8);
        got.push_back(v);
      }
      ++sunk;
    };
    RunInOrder(w, nullptr);
    ASSERT_EQ(got.size(), 10007u);
    for (std::uint64_t k = 0; k < got.size(); ++k) ASSERT_EQ(got[k], k);
    EXPECT_LE(mostAhead, static_cast<int>(2 * workers));
  }
}

TEST(OrderedRunsTest, TheFirstFailureInOrderIsThrownWhateverFinishesFirst) {
  OrderedRuns w = Numbers(5000, 100, 6);
  // Run 10 fails late, runs 20 and up fail at once.
  w.Evaluate = [](std::uint64_t first, std::size_t, std::uint8_t*) {
    if (first == 1000) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      throw std::runtime_error("first");
    }
    if (first >= 2000) throw std::runtime_error("later");
  };
  std::uint64_t sunk = 0;
  w.Sink = [&](const std::uint8_t*, std::size_t size) { sunk += size / 8; };
  try {
    RunInOrder(w, nullptr);
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "first");
  }
  EXPECT_EQ(sunk, 1000u);  // the runs before the failing one, nothing after it
}

TEST(OrderedRunsTest, AFailingSinkStopsTheWork) {
  OrderedRuns w = Numbers(100000, 100, 4);
  std::atomic<int> evaluated{0};
  const auto evaluate = w.Evaluate;
  w.Evaluate = [&](std::uint64_t first, std::size_t count, std::uint8_t* out) {
    ++evaluated;
    evaluate(first, count, out);
  };
  int sunk = 0;
  w.Sink = [&](const std::uint8_t*, std::size_t) {
    if (++sunk == 3) throw std::runtime_error("Disk full");
  };
  EXPECT_THROW(RunInOrder(w, nullptr), std::runtime_error);
  EXPECT_LE(evaluated, 3 + 2 * 4);
}

class Stopper : public WorkProgress {
 public:
  bool Advance(std::uint64_t done, std::uint64_t total) override {
    EXPECT_EQ(total, 100000u);
    seen.push_back(done);
    return done < 500;
  }
  std::vector<std::uint64_t> seen;
};

TEST(OrderedRunsTest, ProgressAfterEachRunAndCancel) {
  OrderedRuns w = Numbers(100000, 100, 3);
  std::uint64_t sunk = 0;
  w.Sink = [&](const std::uint8_t*, std::size_t size) { sunk += size / 8; };
  Stopper stopper;
  EXPECT_THROW(RunInOrder(w, &stopper), WorkCancelled);
  EXPECT_EQ(stopper.seen, (std::vector<std::uint64_t>{100, 200, 300, 400, 500}));
  EXPECT_EQ(sunk, 500u);
}

}  // namespace
}  // namespace veltrana
