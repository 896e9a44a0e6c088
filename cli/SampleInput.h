// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How much of standard input a sample file read from "-" may hold: the largest file the readers
// can read back, the header of ten curves and the most samples.
#include <cstdint>

#include "core/RecordFile.h"
#include "samplefile/SampleLayout.h"

namespace veltrana::cli {

constexpr std::uint64_t kMaxSampleFileBytes =
    (kOneVariableHeaderRecords + kMaxCurveCount + kMaxSamples) * kRecordSize;

}  // namespace veltrana::cli
