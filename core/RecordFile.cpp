#include "core/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

RecordReader::RecordReader(const std::string& path) : path_(path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) ThrowOsError(errno);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    const int err = errno;
    ::close(fd_);
    ThrowOsError(err);
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd_);
    throw FileAccessDenied(EISDIR);
  }
  count_ = static_cast<std::uint64_t>(st.st_size) / kRecordSize;
  buffer_.resize(kBufferRecords * kRecordSize);
}

RecordReader::~RecordReader() {
  if (fd_ >= 0) ::close(fd_);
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
  std::size_t got = 0;
  while (got < want) {
    const ssize_t n = ::pread(fd_, buffer_.data() + got, want - got,
                              static_cast<off_t>(position_ * kRecordSize + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowOsError(errno);
    }
    if (n == 0) break;  // the file shrank under us
    got += static_cast<std::size_t>(n);
  }
  bufferRecords_ = got / kRecordSize;
  if (bufferRecords_ == 0) throw ReadBeyondEnd();
}

Real6 RecordReader::Read() {
  if (position_ >= count_) throw ReadBeyondEnd();
  if (position_ < bufferFirst_ || position_ >= bufferFirst_ + bufferRecords_) Fill();
  const std::uint8_t* p = buffer_.data() + (position_ - bufferFirst_) * kRecordSize;
  ++position_;
  return Real6::FromBytes(p);
}

RecordWriter::RecordWriter(const std::string& path) : path_(path) {
  // A target that exists but may not be written fails as it would without the temporary.
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) ThrowOsError(errno);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) throw FileAccessDenied(EISDIR);
  std::string temp = DirectoryOf(path) + "/." + BaseOf(path) + ".XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) ThrowOsError(errno);
  tempPath_ = name.data();
  // mkostemp creates the file private to its owner; give it the mode a plain create would.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd_, 0666 & ~mask);
  buffer_.resize(kBufferRecords * kRecordSize);
}

RecordWriter::~RecordWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
}

void RecordWriter::Write(Real6 value) {
  if (used_ == buffer_.size()) Flush();
  value.ToBytes(buffer_.data() + used_);
  used_ += kRecordSize;
  ++written_;
}

void RecordWriter::Flush() {
  std::size_t done = 0;
  while (done < used_) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, used_ - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowOsError(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  used_ = 0;
}

void RecordWriter::Commit() {
  Flush();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) ThrowOsError(errno);
  if (::rename(tempPath_.c_str(), path_.c_str()) != 0) ThrowOsError(errno);
  tempPath_.clear();
}

}  // namespace veltrana
