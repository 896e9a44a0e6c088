// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where things are in a sample file, and what the program can serve. A file is a headerless run of
// 6-byte records: a one-variable file starts with Xmin, Xmax, Step and R (the curve count less one),
// then holds one group of values per x position, one value per curve; a two-variable file starts
// with Xmin, Xmax, Xdel, Ymin, Ymax, Ydel, then holds NX rows of NY values. The writer refuses larger
// requests before touching any file, and the readers refuse headers that ask for more.
#include <cstdint>

#include "core/Real6.h"

namespace veltrana {

constexpr std::uint64_t kMaxSamples = 16777216;  // samples in one file, all curves or rows together
constexpr std::uint64_t kMaxLineCount = 65535;   // NX and NY are 16-bit counts
constexpr int kMaxCurveCount = 10;               // curves in a one-variable file

constexpr std::uint64_t kOneVariableHeaderRecords = 4;
constexpr std::uint64_t kTwoVariableHeaderRecords = 6;

// Record number of the first value of curve c (0-based) of a one-variable file.
constexpr std::uint64_t FirstCurveRecord(int c) { return kOneVariableHeaderRecords + static_cast<std::uint64_t>(c); }

// Record number of the sample in row i, column j of a two-variable file with ny samples a row.
constexpr std::uint64_t SampleRecord(std::uint64_t i, std::uint64_t ny, std::uint64_t j) {
  return kTwoVariableHeaderRecords + i * ny + j;
}

// NX or NY from the quotient (max - min) / del: Round(quotient) + 1. Exact while the quotient is
// below 1e18 in magnitude; beyond that Count is quotient + 1, which only tells how far too many.
struct LineCountValue {
  Extended Count;
  bool Exact;
};
LineCountValue LineCount(Extended quotient);

}  // namespace veltrana
