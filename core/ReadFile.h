// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Opening a file to read: every reader of the program (sample files, pictures, the editor's texts)
// opens through here, so that the same file gives the same answer whatever reads it.
//
// Only a regular file is read, after following symbolic links. A folder, FIFO, socket or device
// gives "File access denied" at once: the file is opened without blocking (a FIFO without a writer
// would otherwise wait for ever), checked with fstat, and only then switched to blocking reads.
// Failures throw the InOutError of Errors.h that matches the system's error.
#include <cstddef>
#include <cstdint>
#include <string>

namespace veltrana {

// Whole-file reads (metafiles, texts) refuse files larger than this.
constexpr std::uint64_t kMaxWholeFileBytes = std::uint64_t{64} << 20;  // 64 MiB

// A regular file open for reading; closed by the destructor.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path);
  ~ReadOnlyFile();
  ReadOnlyFile(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile& operator=(ReadOnlyFile&&) = delete;
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // The size found when the file was opened.
  std::uint64_t Size() const { return size_; }
  // For a library that wants a descriptor; it stays owned by this object.
  int Descriptor() const { return fd_; }
  // Reads up to `size` bytes at `offset` and returns how many were read: fewer only where the file
  // ends now (it may have shrunk since it was opened), 0 at or past its end.
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

// Appends the file's bytes to `bytes`, at most as many as it held when opened (a file that shrinks
// ends where it ends). Larger than `limit`: RefusedError "File too large: N bytes, the limit is M
// bytes" before anything is read. On a read error `bytes` keeps what was read before it.
void ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t limit = kMaxWholeFileBytes);
std::string ReadWholeFile(const std::string& path, std::uint64_t limit = kMaxWholeFileBytes);

}  // namespace veltrana
