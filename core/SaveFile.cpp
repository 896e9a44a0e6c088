// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/SaveFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "core/Errors.h"
#include "core/SaveSignals.h"

namespace veltrana {

namespace {

constexpr std::size_t kBufferBytes = 1 << 16;
constexpr int kMaxLinkHops = 40;  // as the system's own limit on following links

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link in a sticky world-writable folder (/tmp) may have been planted by another user: the
// kernel follows it only for the link's owner or when the folder's owner made it, and so do we.
void CheckLinkMayBeFollowed(const std::string& link, const struct stat& st) {
  struct stat folder {};
  if (::stat(FolderOf(link).c_str(), &folder) != 0) ThrowOsError(errno);
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  if (shared && st.st_uid != ::geteuid() && st.st_uid != folder.st_uid) ThrowOsError(EACCES);
}

// Follows symbolic links to the file a plain create would write, also when the last link dangles.
std::string FollowLinks(const std::string& path) {
  std::string p = path;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno == ENOENT) return p;  // created where the last link points
      ThrowOsError(errno);
    }
    if (!S_ISLNK(st.st_mode)) return p;
    if (hops == kMaxLinkHops) ThrowOsError(ELOOP);
    CheckLinkMayBeFollowed(p, st);
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
    if (n < 0) ThrowOsError(errno);
    link.resize(static_cast<std::size_t>(n));
    p = link.front() == '/' ? link : FolderOf(p) + "/" + link;
  }
}

std::string RandomSuffix() {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char noise[6];
  if (::getrandom(noise, sizeof noise, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof noise)) {
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long long mix = static_cast<unsigned long long>(now.tv_nsec) * 2654435761u ^ ::getpid();
    for (unsigned char& c : noise) c = static_cast<unsigned char>(mix >>= 5);
  }
  std::string s;
  for (unsigned char c : noise) s += kLetters[c % (sizeof kLetters - 1)];
  return s;
}

// ".NAME.XXXXXX", NAME shortened (not inside a UTF-8 sequence) so the whole fits the folder's limit.
std::string TemporaryName(const std::string& folder, const std::string& name) {
  long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (limit <= 0) limit = NAME_MAX;
  const std::size_t room = static_cast<std::size_t>(limit) > 8 ? static_cast<std::size_t>(limit) - 8 : 0;
  std::size_t keep = name.size() < room ? name.size() : room;
  while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return "." + name.substr(0, keep) + "." + RandomSuffix();
}

// Creates the temporary beside the target and gives it the target's owner, group and mode.
// Returns the descriptor, or -errno.
int CreateTemporary(const std::string& folder, const std::string& name, const struct stat* old,
                    std::string& tempPath, int& guard) {
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    tempPath = (folder == "/" ? "" : folder) + "/" + TemporaryName(folder, name);
    // Known to the signal handlers before it exists, so that no signal can leave it behind.
    guard = HoldTemporary(tempPath.c_str());
    // Private until it has the target's mode; a new file gets what the umask gives a plain create.
    fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old ? 0600 : 0666);
    if (fd < 0) {
      const int err = errno;
      ReleaseTemporary(guard);
      guard = -1;
      if (err != EEXIST || attempt == 100) {
        tempPath.clear();
        return -err;
      }
    }
  }
  if (old) {
    // Only a privileged writer may give the file away; a group of its own it may often keep.
    if (::fchown(fd, old->st_uid, old->st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0) {
      // Neither is allowed: the file stays the writer's, and the set-id bits go below.
    }
    struct stat now {};
    mode_t mode = old->st_mode & 07777;
    if (::fstat(fd, &now) == 0) {
      if (now.st_uid != old->st_uid) mode &= ~S_ISUID;
      if (now.st_gid != old->st_gid) mode &= ~S_ISGID;
    }
    // A file system without modes (FAT) refuses; a plain create there would get no other mode.
    (void)::fchmod(fd, mode);
  }
  return fd;
}

// Opens the target itself as ">" would, without waiting for a FIFO's reader.
int OpenTarget(const std::string& target, bool regular) {
  int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (regular) flags |= O_CREAT | O_TRUNC;
  const int fd = ::open(target.c_str(), flags, 0666);
  if (fd < 0) {
    // A FIFO nobody reads, or a socket.
    if (errno == ENXIO) throw FileAccessDenied(ENXIO);
    ThrowOsError(errno);
  }
  const int mode = ::fcntl(fd, F_GETFL);
  if (mode < 0 || ::fcntl(fd, F_SETFL, mode & ~O_NONBLOCK) != 0) {
    const int err = errno;
    ::close(fd);
    ThrowOsError(err);
  }
  return fd;
}

// In a sticky folder (/tmp) only the file's or the folder's owner may rename over a file; another
// user who may write the file writes it in place, as a plain create would.
bool StickyForUs(const std::string& folder, const struct stat& file) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !(st.st_mode & S_ISVTX)) return false;
  const uid_t me = ::geteuid();
  return me != 0 && file.st_uid != me && st.st_uid != me;
}

// A reader that goes away makes a write fail with EPIPE; it must not end the program.
ssize_t WriteWithoutSigpipe(int fd, const char* data, std::size_t size) {
  sigset_t pipe, old, pending;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &old);
  const ssize_t n = ::write(fd, data, size);
  const int err = errno;
  if (n < 0 && err == EPIPE && !alreadyPending) {
    const timespec zero {};
    sigtimedwait(&pipe, nullptr, &zero);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = err;
  return n;
}

}  // namespace

SaveFile::SaveFile(const std::string& path) {
  if (path.empty()) ThrowOsError(ENOENT);
  target_ = FollowLinks(path);
  const std::string name = NameOf(target_);
  if (name.empty()) throw FileAccessDenied(EISDIR);  // "folder/"
  struct stat st {};
  const bool exists = ::stat(target_.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) ThrowOsError(errno);
  if (exists && S_ISDIR(st.st_mode)) throw FileAccessDenied(EISDIR);

  bool inPlace = exists && (!S_ISREG(st.st_mode) || st.st_nlink > 1 || StickyForUs(FolderOf(target_), st));
  // A file that may not be written fails as a plain create would, before any temporary exists.
  if (exists && !inPlace && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) ThrowOsError(errno);
  if (!inPlace) {
    const int fd = CreateTemporary(FolderOf(target_), name, exists ? &st : nullptr, tempPath_, guard_);
    if (fd >= 0)
      fd_ = fd;
    else if (exists && (fd == -EACCES || fd == -EPERM || fd == -EROFS))
      inPlace = true;  // no temporary in this folder, but the file may be written
    else
      ThrowOsError(-fd);
  }
  if (inPlace) {
    fd_ = OpenTarget(target_, !exists || S_ISREG(st.st_mode));
    struct stat opened {};
    regular_ = ::fstat(fd_, &opened) == 0 && S_ISREG(opened.st_mode);
  }
  inPlace_ = inPlace;
  buffer_.resize(kBufferBytes);
}

SaveFile::~SaveFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !tempPath_.empty()) ::unlink(tempPath_.c_str());
  ReleaseTemporary(guard_);
}

void SaveFile::Fail(int err) {
  failure_ = err != 0 ? err : EIO;
  ThrowOsError(failure_);
}

void SaveFile::WriteOut(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = regular_ ? ::write(fd_, data, size) : WriteWithoutSigpipe(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    if (n == 0) Fail(EIO);
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void SaveFile::Flush() {
  const std::size_t used = used_;
  used_ = 0;
  WriteOut(buffer_.data(), used);
}

void SaveFile::Write(const void* data, std::size_t size) {
  if (failure_ != 0) ThrowOsError(failure_);
  if (fd_ < 0) ThrowOsError(EBADF);  // after Commit
  const char* bytes = static_cast<const char*>(data);
  written_ += size;
  if (size > buffer_.size() - used_) {
    Flush();
    if (size >= buffer_.size()) {
      WriteOut(bytes, size);
      return;
    }
  }
  std::memcpy(buffer_.data() + used_, bytes, size);
  used_ += size;
}

void SaveFile::Commit() {
  if (failure_ != 0) ThrowOsError(failure_);
  if (fd_ < 0) ThrowOsError(EBADF);
  Flush();
  // Devices and FIFOs have nothing to sync.
  if (::fsync(fd_) != 0 && (regular_ || (errno != EINVAL && errno != EROFS && errno != ENOTSUP))) Fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) Fail(errno);
  if (!tempPath_.empty()) {
    if (::rename(tempPath_.c_str(), target_.c_str()) != 0) Fail(errno);
    ReleaseTemporary(guard_);
    guard_ = -1;
    // The new name is on disk too; a folder that cannot be synced still has it.
    const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      (void)::fsync(folder);
      ::close(folder);
    }
  }
  committed_ = true;
}

void SaveWholeFile(const std::string& path, std::string_view bytes) {
  SaveFile file(path);
  file.Write(bytes);
  file.Commit();
}

}  // namespace veltrana
