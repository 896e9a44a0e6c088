// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The value of one curve of a one-variable file at successive positions: its first record, then
// after each position the next group of one record per curve, the last record read standing once
// the file has ended (the rule of LastValueReader). Groups that lie whole in the reader's block are
// taken straight from it; everything else goes record by record through the reader.
#include <cstddef>
#include <cstdint>

#include "core/RecordFile.h"

namespace veltrana {

class CurveValues {
 public:
  CurveValues(RecordReader& reader, std::uint64_t first, int curves) : reader_(reader), curves_(curves) {
    reader_.Seek(first);
    if (!reader_.Eof()) {
      value_ = reader_.Read().Value();
      has_ = true;
    }
    Refill();
  }

  // False as long as no record has been read: then there is no value to draw.
  bool Has() const { return has_; }
  double Value() const { return value_; }

  // Reads the next group.
  void Advance() {
    if (left_ >= static_cast<std::size_t>(curves_)) {
      next_ += kRecordSize * static_cast<std::size_t>(curves_);
      left_ -= static_cast<std::size_t>(curves_);
      used_ += static_cast<std::size_t>(curves_);
      value_ = Real6::FromBytes(next_ - kRecordSize).Value();
      return;
    }
    reader_.Skip(used_);
    for (int k = 0; k < curves_; ++k) {
      if (reader_.Eof()) break;
      value_ = reader_.Read().Value();
      has_ = true;
    }
    Refill();
  }

  // The groups after the current one that lie whole in the reader's block, for a reader that walks
  // them itself: their number, the last record of the first of them and the distance from one to
  // the next. Took(k) then stands for k calls of Advance over them.
  std::size_t GroupsAhead() const { return left_ / static_cast<std::size_t>(curves_); }
  const std::uint8_t* NextValueRecord() const { return next_ + kRecordSize * static_cast<std::size_t>(curves_ - 1); }
  std::size_t GroupBytes() const { return kRecordSize * static_cast<std::size_t>(curves_); }
  void Took(std::size_t groups) {
    if (groups == 0) return;
    const std::size_t records = groups * static_cast<std::size_t>(curves_);
    next_ += kRecordSize * records;
    left_ -= records;
    used_ += records;
    value_ = Real6::FromBytes(next_ - kRecordSize).Value();
  }

  // Moves on by `groups` groups at once, as that many calls of Advance would: the value is the last
  // record of the last group, or, where the file ends before it, the last record read on the way.
  void Skip(std::uint64_t groups) {
    if (groups == 0) return;
    reader_.Skip(used_);
    const std::uint64_t from = reader_.Position();
    const std::uint64_t last = from + groups * static_cast<std::uint64_t>(curves_) - 1;
    reader_.Seek(last);
    if (!reader_.Eof()) {
      value_ = reader_.Read().Value();
      has_ = true;
    } else {
      // Only the end of the file is read, record by record as Advance would read it.
      reader_.Seek(from);
      while (reader_.Position() <= last && !reader_.Eof()) {
        value_ = reader_.Read().Value();
        has_ = true;
      }
    }
    Refill();
  }

 private:
  void Refill() {
    left_ = reader_.Buffered(next_);
    used_ = 0;
  }

  RecordReader& reader_;
  const int curves_;
  const std::uint8_t* next_ = nullptr;  // the record at the reader's position plus used_
  std::size_t left_ = 0;                // records in memory from there
  std::size_t used_ = 0;                // records taken from the block, not yet skipped in the reader
  double value_ = 0;
  bool has_ = false;
};

}  // namespace veltrana
