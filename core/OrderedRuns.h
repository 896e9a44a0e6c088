// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Records evaluated in contiguous runs on several threads and handed, in file order, to one sink
// on the calling thread. At most two runs per worker are held at a time, so memory stays bounded
// whatever the number of records.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/WorkProgress.h"

namespace veltrana {

struct OrderedRuns {
  std::uint64_t Records = 0;    // records to produce
  std::size_t RunRecords = 0;   // records per run (the last may be shorter)
  std::size_t RecordBytes = 0;  // bytes per record
  unsigned Workers = 1;
  // Fills out with the records first .. first + count - 1; on a worker thread. A failure is thrown
  // at the first failing record of the run.
  std::function<void(std::uint64_t first, std::size_t count, std::uint8_t* out)> Evaluate;
  // Takes the bytes of a run; on the calling thread, runs in order.
  std::function<void(const std::uint8_t* bytes, std::size_t size)> Sink;
};

// Returns when every run is in the sink. The first failure in record order is rethrown once the
// runs before it are in the sink; the workers have ended before anything leaves this call. After
// each run `progress` (if any) is asked whether to go on; if not, WorkCancelled is thrown.
void RunInOrder(const OrderedRuns& work, WorkProgress* progress);

}  // namespace veltrana
