// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/Errors.h"

namespace veltrana {

namespace {

// Opens a path as a regular file, notes its size and reads it by offset with pread, so reads
// depend on no shared file position. ReadWholeFile builds on that, checking the size against the
// limit and then appending piece by piece. Failures inside the constructor close the descriptor by
// hand, because the destructor does not run for an object whose constructor throws.
[[noreturn]] void CloseAndThrow(int fd, int err) {
  ::close(fd);
  ThrowOsError(err);
}

}  // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& path) {
  // O_NOCTTY keeps a terminal from becoming the controlling one before the type check below
  // refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // A socket cannot be opened at all; it is as little a file as a FIFO is.
    if (errno == ENXIO) throw FileAccessDenied(ENXIO);
    ThrowOsError(errno);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) CloseAndThrow(fd, errno);
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    throw FileAccessDenied(S_ISDIR(st.st_mode) ? EISDIR : EACCES);
  }
  // F_SETFL replaces the status flags as a set, so the present ones are read first and only
  // O_NONBLOCK is cleared.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) CloseAndThrow(fd, errno);
  fd_ = fd;
  size_ = static_cast<std::uint64_t>(st.st_size);
}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) ::close(fd_);
}

// The -1 keeps the moved-from object's destructor from closing the descriptor now owned here.
ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }

std::size_t ReadOnlyFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
  auto* out = static_cast<char*>(buffer);
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd_, out + got, size - got, static_cast<off_t>(offset + got));
    if (n < 0) {
      // A signal came before any byte was read; the same range is asked for again.
      if (errno == EINTR) continue;
      ThrowOsError(errno);
    }
    if (n == 0) break;  // the end of the file as it is now
    got += static_cast<std::size_t>(n);
  }
  return got;
}

void ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t limit) {
  const ReadOnlyFile file(path);
  if (file.Size() > limit)
    throw RefusedError("File too large: " + std::to_string(file.Size()) + " bytes, the limit is " +
                       std::to_string(limit) + " bytes");
  constexpr std::size_t kPiece = 1 << 16;
  const std::size_t start = bytes.size();
  const std::uint64_t size = file.Size();
  std::uint64_t done = 0;
  while (done < size) {
    // A file of 150000 bytes is read as 65536, 65536 and 18928.
    const std::size_t want = static_cast<std::size_t>(size - done < kPiece ? size - done : kPiece);
    bytes.resize(start + done + want);
    std::size_t got = 0;
    try {
      got = file.ReadAt(done, bytes.data() + start + done, want);
    } catch (...) {
      // Drops the whole failed piece, including bytes ReadAt may have placed in it, as their count
      // is lost with the exception.
      bytes.resize(start + done);
      throw;
    }
    done += got;
    if (got < want) break;
  }
  bytes.resize(start + done);
}

std::string ReadWholeFile(const std::string& path, std::uint64_t limit) {
  std::string bytes;
  ReadWholeFile(path, bytes, limit);
  return bytes;
}

}  // namespace veltrana
