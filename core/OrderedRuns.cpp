// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/OrderedRuns.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace veltrana {

namespace {

// Worker threads claim run numbers from a shared counter, evaluate each run into a slot of a ring
// and mark it ready; the calling thread takes the slots in run order, feeds the sink and frees
// them. Run r uses slot r % slots and is claimed only while r < written_ + slots, so two
// unfinished runs never share a slot. Bytes and errors are touched without the lock: by the worker
// before ready is set, by the calling thread after.
struct Slot {
  std::vector<std::uint8_t> bytes;
  std::size_t size = 0;
  bool ready = false;
  std::exception_ptr error;
};

// The state the workers and the sink share; every field below the mutex is guarded by it.
class Hand {
 public:
  // Rounds up to count a short last run: 10 records in runs of 4 make 3 runs. RunRecords and
  // Workers must be at least 1, as both end up in divisors.
  Hand(const OrderedRuns& work) : work_(work), runs_((work.Records + work.RunRecords - 1) / work.RunRecords) {
    slots_.resize(2 * static_cast<std::size_t>(work.Workers));
    for (Slot& s : slots_) s.bytes.resize(work.RunRecords * work.RecordBytes);
  }
  // Stops the workers that are still running and waits for them.
  ~Hand() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    free_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  // Kept out of the constructor: if creating a thread throws, Hand is already complete, so its
  // destructor joins those that started.
  void Start() {
    for (unsigned i = 0; i < work_.Workers; ++i) threads_.emplace_back([this] { Work(); });
  }

  void Drain(WorkProgress* progress) {
    for (std::uint64_t r = 0; r < runs_; ++r) {
      Slot& s = slots_[r % slots_.size()];
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return s.ready; });
      }
      if (s.error) std::rethrow_exception(s.error);
      work_.Sink(s.bytes.data(), s.size);
      {
        std::lock_guard lock(mutex_);
        s.ready = false;
        written_ = r + 1;
      }
      free_.notify_one();  // one slot is free: one more run may start
      if (progress && !progress->Advance(Done(r + 1), work_.Records)) throw WorkCancelled();
    }
  }

 private:
  std::uint64_t Done(std::uint64_t runs) const {
    // With 10 records in runs of 4, Done(3) is 10 rather than 12, which leaves 2 records for run
    // 2.
    const std::uint64_t n = runs * work_.RunRecords;
    return n < work_.Records ? n : work_.Records;
  }

  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      free_.wait(lock, [&] { return stop_ || next_ >= runs_ || next_ < written_ + slots_.size(); });
      if (stop_ || next_ >= runs_) return;
      const std::uint64_t r = next_++;
      Slot& s = slots_[r % slots_.size()];
      lock.unlock();
      const std::uint64_t first = r * work_.RunRecords;
      const std::size_t count = static_cast<std::size_t>(Done(r + 1) - first);
      s.size = count * work_.RecordBytes;
      try {
        work_.Evaluate(first, count, s.bytes.data());
      } catch (...) {
        // An exception leaving a thread function would end the process, so it waits in the slot
        // until Drain reaches this run.
        s.error = std::current_exception();
      }
      lock.lock();
      s.ready = true;
      ready_.notify_one();
    }
  }

  const OrderedRuns& work_;
  const std::uint64_t runs_;
  std::vector<Slot> slots_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable ready_, free_;
  std::uint64_t next_ = 0;     // the next run a worker takes
  std::uint64_t written_ = 0;  // runs in the sink
  bool stop_ = false;
};

}  // namespace

void RunInOrder(const OrderedRuns& work, WorkProgress* progress) {
  if (work.Records == 0) return;
  Hand hand(work);
  hand.Start();
  hand.Drain(progress);
}

}  // namespace veltrana
