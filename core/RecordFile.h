// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Files of 6-byte Real6 records: a buffered reader with positioning and a buffered writer. The
// reader opens as core/ReadFile.h does, the writer saves as core/SaveFile.h does; both check every
// operation and raise the InOutError of Errors.h.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Real6.h"
#include "core/ReadFile.h"
#include "core/SaveFile.h"

namespace veltrana {

constexpr std::size_t kRecordSize = 6;

// Reads a file of records. A trailing piece shorter than a record does not count as a record.
// The end is the end of the file as it is now: a file that shrinks while it is read ends where it
// ends, as a file that was short from the start does.
class RecordReader {
 public:
  // FileNotFound, FileAccessDenied or OtherIoError when the file cannot be opened.
  explicit RecordReader(const std::string& path);
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  // The records found so far: the size at open, less what has since been found missing.
  std::uint64_t RecordCount() const { return count_; }
  std::uint64_t Position() const { return position_; }
  // Reads ahead from the position to tell, so a Read() right after a false Eof() succeeds.
  bool Eof() {
    if (position_ >= count_) return true;
    return (position_ >= bufferFirst_ && position_ < bufferFirst_ + bufferRecords_) ? false : FillAndTest();
  }
  // Positions at a record number; past the end is allowed (Eof() is then true).
  void Seek(std::uint64_t record);
  // Reads the record at the position and advances; ReadBeyondEnd at the end of the file.
  Real6 Read();
  // The records from the position on that are in memory, for a reader that walks them itself: their
  // bytes and their number, at least 1, or 0 where the file ends. The position stays; Skip moves it.
  std::size_t Buffered(const std::uint8_t*& records);
  void Skip(std::uint64_t records) { position_ += records; }
  const std::string& Path() const { return path_; }

 private:
  void Fill();
  bool FillAndTest();

  std::string path_;
  ReadOnlyFile file_;
  std::uint64_t count_ = 0;
  std::uint64_t position_ = 0;
  std::vector<std::uint8_t> buffer_;
  std::uint64_t bufferFirst_ = 0;  // record number of buffer_[0]
  std::size_t bufferRecords_ = 0;  // records held in buffer_
};

// Writes a file of records through SaveFile; Commit() completes it. A writer destroyed without
// Commit() leaves the target as SaveFile says (as it was, unless it is written in place).
class RecordWriter {
 public:
  explicit RecordWriter(const std::string& path);
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  void Write(Real6 value) {
    if (used_ == buffer_.size()) Flush();
    value.ToBytes(buffer_.data() + used_);
    used_ += kRecordSize;
    ++written_;
  }
  // `count` records already encoded, 6 bytes each.
  void WriteEncoded(const std::uint8_t* records, std::size_t count);
  void Commit();
  std::uint64_t Written() const { return written_; }

 private:
  void Flush();

  SaveFile file_;
  std::vector<std::uint8_t> buffer_;
  std::size_t used_ = 0;
  std::uint64_t written_ = 0;
};

}  // namespace veltrana
