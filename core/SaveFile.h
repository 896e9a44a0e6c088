// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Saving a file: every file the program writes goes through here, so that no failure is reported
// as success and a failed save does not destroy what was there.
//
//     SaveFile out(path);        // opens the target, or a temporary beside it
//     out.Write(data, size);     // as often as needed; every write is checked
//     out.Commit();              // flush, fsync, close, and rename the temporary over the target
//
// An object destroyed without Commit() (an exception on the way) removes its temporary and leaves
// the target as it was. Failures throw the InOutError of Errors.h: "Disk full" (ENOSPC, EDQUOT,
// EFBIG), "File access denied", "File not found", "I/O error %d".
//
// The save keeps what a plain create would keep: a symbolic link is followed and its target
// written, the temporary lying in the target's folder; an existing file keeps its mode and, where
// the writer may set them, its owner and group. The file itself is written, without a temporary,
// as the shell's ">" would, when it is not a regular file (a device, a FIFO: such a target is never
// replaced), when it has more than one hard link (the links stay one file), or when its folder
// does not let a temporary be made or renamed over it (a read-only folder; another user's file in
// a sticky folder) but the file may be written. Then a failure leaves the bytes written before it. The temporary's name always fits the folder's name limit.
//
// The temporary is known to the handlers of core/SaveSignals.h from before it exists until it is
// renamed or removed, so that a signal that ends the program removes it too.
//
// One object is used from one thread at a time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrana {

class SaveFile {
 public:
  explicit SaveFile(const std::string& path);
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // Buffered; a failure of an earlier piece may be thrown here or by Commit(). After a failure the
  // object only waits to be destroyed: Write and Commit throw the same error again.
  void Write(const void* data, std::size_t size);
  void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
  void Commit();

  // True when the target itself is being written (no temporary).
  bool InPlace() const { return inPlace_; }
  std::uint64_t Written() const { return written_; }

 private:
  void Flush();
  void WriteOut(const char* data, std::size_t size);
  [[noreturn]] void Fail(int err);

  std::string target_;    // the file finally written: the path with its links followed
  std::string tempPath_;  // empty when writing in place
  int guard_ = -1;        // the temporary's slot for the signal handlers
  int fd_ = -1;
  bool inPlace_ = false;
  bool regular_ = true;
  bool committed_ = false;
  int failure_ = 0;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  std::uint64_t written_ = 0;
};

// The whole file in one call.
void SaveWholeFile(const std::string& path, std::string_view bytes);

}  // namespace veltrana
