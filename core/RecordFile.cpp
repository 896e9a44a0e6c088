// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/RecordFile.h"

#include "core/Errors.h"

namespace veltrana {

namespace {
constexpr std::size_t kBufferRecords = 16384;  // 96 KiB
// A position this far beyond the buffer, or before it, is a jump: only a few records are read
// there, because a walk down a column of samples would otherwise re-read a whole block for every
// sample. Closer positions fill the whole buffer: reading through a gap of this size costs about
// as much as one more read call. Reading on from a small block fills the whole buffer again.
constexpr std::uint64_t kNearRecords = 2048;
constexpr std::size_t kJumpRecords = 16;

}  // namespace

RecordReader::RecordReader(const std::string& path) : path_(path), file_(path) {
  count_ = file_.Size() / kRecordSize;
  buffer_.resize(kBufferRecords * kRecordSize);
}

void RecordReader::Seek(std::uint64_t record) { position_ = record; }

void RecordReader::Fill() {
  const std::uint64_t end = bufferFirst_ + bufferRecords_;
  const bool jump = bufferRecords_ > 0 && (position_ < end ? true : position_ - end >= kNearRecords);
  const std::uint64_t records = jump ? kJumpRecords : kBufferRecords;
  bufferFirst_ = position_;
  bufferRecords_ = 0;
  const std::uint64_t left = count_ - position_;
  const std::size_t want = static_cast<std::size_t>(left < records ? left : records) * kRecordSize;
  const std::size_t got = file_.ReadAt(position_ * kRecordSize, buffer_.data(), want);
  bufferRecords_ = got / kRecordSize;
  // The file has shrunk since it was opened: it ends here now.
  if (got < want) count_ = position_ + bufferRecords_;
}

bool RecordReader::FillAndTest() {
  Fill();
  return position_ >= count_;
}

std::size_t RecordReader::Buffered(const std::uint8_t*& records) {
  if (Eof()) return 0;
  records = buffer_.data() + (position_ - bufferFirst_) * kRecordSize;
  return static_cast<std::size_t>(bufferFirst_ + bufferRecords_ - position_);
}

Real6 RecordReader::Read() {
  if (Eof()) throw ReadBeyondEnd();
  const std::uint8_t* p = buffer_.data() + (position_ - bufferFirst_) * kRecordSize;
  ++position_;
  return Real6::FromBytes(p);
}

RecordWriter::RecordWriter(const std::string& path) : file_(path) { buffer_.resize(kBufferRecords * kRecordSize); }

void RecordWriter::WriteEncoded(const std::uint8_t* records, std::size_t count) {
  Flush();
  file_.Write(records, count * kRecordSize);
  written_ += count;
}

void RecordWriter::Flush() {
  const std::size_t used = used_;
  used_ = 0;
  file_.Write(buffer_.data(), used);
}

void RecordWriter::Commit() {
  Flush();
  file_.Commit();
}

}  // namespace veltrana
