#pragma once
// Files of 6-byte Real6 records: a buffered reader with positioning and an atomic buffered writer.
// Both check every operation and raise the InOutError of Errors.h.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Real6.h"

namespace veltrana {

constexpr std::size_t kRecordSize = 6;

// Reads a file of records. A trailing piece shorter than a record does not count as a record.
class RecordReader {
 public:
  // FileNotFound, FileAccessDenied or OtherIoError when the file cannot be opened.
  explicit RecordReader(const std::string& path);
  ~RecordReader();
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  std::uint64_t RecordCount() const { return count_; }
  std::uint64_t Position() const { return position_; }
  bool Eof() const { return position_ >= count_; }
  // Positions at a record number; past the end is allowed (Eof() is then true).
  void Seek(std::uint64_t record);
  // Reads the record at the position and advances; ReadBeyondEnd at the end of the file.
  Real6 Read();
  const std::string& Path() const { return path_; }

 private:
  void Fill();

  std::string path_;
  int fd_ = -1;
  std::uint64_t count_ = 0;
  std::uint64_t position_ = 0;
  std::vector<std::uint8_t> buffer_;
  std::uint64_t bufferFirst_ = 0;  // record number of buffer_[0]
  std::size_t bufferRecords_ = 0;  // records held in buffer_
};

// Writes a file of records through a temporary beside the target; Commit() renames it over the
// target. A writer destroyed without Commit() removes the temporary and leaves the target as it was.
class RecordWriter {
 public:
  explicit RecordWriter(const std::string& path);
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  void Write(Real6 value);
  void Commit();
  std::uint64_t Written() const { return written_; }

 private:
  void Flush();

  std::string path_;
  std::string tempPath_;
  int fd_ = -1;
  std::vector<std::uint8_t> buffer_;
  std::size_t used_ = 0;
  std::uint64_t written_ = 0;
};

}  // namespace veltrana
