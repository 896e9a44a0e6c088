// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Sample reading of the plots: a position at or past the end of the file is not read, and the value
// read last stands for it.
#include <cstdint>

#include "core/RecordFile.h"
#include "samplefile/SampleLayout.h"

namespace veltrana {

class LastValueReader {
 public:
  explicit LastValueReader(RecordReader& reader) : reader_(reader) {}

  void Seek(std::uint64_t record) { reader_.Seek(record); }
  // Reads the record at the position unless the file has ended there. False as long as no sample
  // has been read at all: then there is no value to draw.
  bool Next() {
    if (!reader_.Eof()) {
      value_ = reader_.Read();
      has_ = true;
    }
    return has_;
  }
  bool Has() const { return has_; }
  bool AtEnd() const { return reader_.Eof(); }
  Extended Value() const { return value_; }
  double Sample() const { return value_.Value(); }

 private:
  RecordReader& reader_;
  Real6 value_;
  bool has_ = false;
};

}  // namespace veltrana
