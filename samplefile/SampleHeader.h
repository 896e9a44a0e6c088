// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reading and checking the header of a sample file. A header the counts cannot serve is refused
// with a RefusedError that names the file and what is wrong, instead of drawing nothing in silence.
#include <cstdint>

#include "core/RecordFile.h"

namespace veltrana {

// Records 0..3 of a one-variable file.
struct OneVariableHeader {
  Real6 Xmin, Xmax, Step, R;
  int CurveCount = 1;  // Round(R) + 1, 1..10
};

// Records 0..5 of a two-variable file.
struct TwoVariableHeader {
  Real6 Xmin, Xmax, Xdel, Ymin, Ymax, Ydel;
  std::uint16_t NX = 1, NY = 1;  // Round((max - min) / del) + 1
};

// Read from the reader's start; ReadBeyondEnd when the file is shorter than its header,
// RefusedError for a header that would not end or cannot be served.
OneVariableHeader ReadOneVariableHeader(RecordReader& reader);
TwoVariableHeader ReadTwoVariableHeader(RecordReader& reader);

// The two halves of ReadTwoVariableHeader: the six records alone (NX and NY left at 1), and the
// counts from them. The plots count only after their acceptance test and mapping, so that a file
// they do not draw cannot fail on its step.
TwoVariableHeader ReadTwoVariableRecords(RecordReader& reader);
void CountTwoVariableLines(const RecordReader& reader, TwoVariableHeader& h);

}  // namespace veltrana
