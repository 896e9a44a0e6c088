// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/CommandFiles.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "cli/Commands.h"
#include "core/Errors.h"
#include "core/MessageText.h"

namespace veltrana::cli {

namespace {

// Gives a subcommand's files real paths, also where "-" stands for a standard stream, and puts the
// file's name into the errors they cause. InputFile reads standard input into an in-memory file
// and records its path in one process-wide string, which the message functions later search for in
// error texts. OutputFile hands out a temporary path for "-", and Finish copies that file to
// stdout after the work has succeeded. File errors end as FileFault, which ForInput and Write pass
// on untouched, so a name is put in front only once.
constexpr std::size_t kChunk = 1 << 16;

// write() may take fewer bytes than asked, so the loop advances by n until nothing is left. A
// return of 0 sets no errno and is reported as EIO instead of being retried forever.
void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ThrowOsError(n < 0 ? errno : EIO);
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// "a/b.txt" gives "a", "/b.txt" gives "/", and a bare "b.txt" gives an empty string, on which
// Rethrow skips its folder check.
std::string FolderOf(const std::string& name) {
  const auto slash = name.find_last_of('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : name.substr(0, slash);
}

}  // namespace

// Throws and catches the system error just to take its message, which the other overload then puts
// after the name.
[[noreturn]] void ThrowFileFault(const std::string& shownName, int err) {
  try {
    ThrowOsError(err);
  } catch (const std::exception& e) {
    ThrowFileFault(shownName, e);
  }
}

std::string ShownName(const std::string& name, bool output) {
  if (name == "-") return output ? "standard output" : "standard input";
  return name;
}

// UsageError derives directly from std::runtime_error, so a command-line mistake is not counted
// even with allErrors.
bool Concerns(const std::exception& e, bool allErrors) {
  if (dynamic_cast<const InOutError*>(&e)) return true;
  return allErrors && dynamic_cast<const Error*>(&e);
}

namespace {
std::string& StandardInputCopy() {
  static std::string path;
  return path;
}
}  // namespace

const std::string& StandardInputPath() { return StandardInputCopy(); }

bool NamesStandardInputCopy(const std::exception& e) {
  // An empty path would be found in every message, hence the test for it first.
  return !StandardInputPath().empty() && std::string(e.what()).find(StandardInputPath()) != std::string::npos;
}

// Needs a recorded path, which ForInput ensures by asking NamesStandardInputCopy first. The search
// resumes after each inserted name, so replaced text is not scanned again.
void ThrowNamingStandardInput(const std::exception& e) {
  const std::string& path = StandardInputPath();
  const std::string shown = ShownName("-", false);
  std::string text = e.what();
  for (std::size_t at = 0; (at = text.find(path, at)) != std::string::npos; at += shown.size())
    text.replace(at, path.size(), shown);
  // The type is kept because a usage error has its own exit code.
  if (dynamic_cast<const UsageError*>(&e)) throw UsageError(text);
  throw FileFault(text);
}

void ThrowFileFault(const std::string& shownName, const std::exception& e) {
  throw FileFault(shownName + ": " + e.what());
}

InputFile::InputFile(const std::string& name, std::uint64_t limit) : name_(name), path_(name) {
  if (name.empty()) throw UsageError("no file was named to read");
  if (name != "-") return;
  // Held in memory as a regular file, so that every reader treats it exactly as a file on disk.
  fd_ = ::memfd_create("veltrana-cli-input", MFD_CLOEXEC);
  if (fd_ < 0) ThrowFileFault(ShownName(name, false), errno);
  // Opening this path starts at offset 0 whatever fd_ has written, but it works only while fd_
  // stays open, so the InputFile must outlive its readers.
  path_ = "/proc/self/fd/" + std::to_string(fd_);
  StandardInputCopy() = path_;
  std::vector<char> buffer(kChunk);
  std::uint64_t total = 0;
  // A constructor that throws gets no destructor call, so the handler has to close the descriptor
  // itself.
  try {
    for (;;) {
      const ssize_t n = ::read(STDIN_FILENO, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ThrowOsError(errno);
      if (n == 0) break;
      total += static_cast<std::uint64_t>(n);
      // Checked before the chunk is stored. With a limit of 100, a total of 100 passes and 101 is
      // refused.
      if (total > limit)
        throw RefusedError("File too large: more than " + std::to_string(limit) + " bytes, the limit is " +
                           std::to_string(limit) + " bytes");
      WriteAll(fd_, buffer.data(), static_cast<std::size_t>(n));
    }
  } catch (const std::exception& e) {
    ::close(fd_);
    fd_ = -1;
    ThrowFileFault(ShownName(name, false), e);
  }
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

// The regular file a name (or for "-" a standard stream) stands for: its device and inode.
bool Identity(const std::string& name, int standardStream, struct stat& st) {
  // For "-" the open descriptor is examined, so a stream redirected to a file is recognised as
  // that file.
  const int result = name == "-" ? ::fstat(standardStream, &st) : ::stat(name.c_str(), &st);
  return result == 0 && S_ISREG(st.st_mode);
}

std::string QuotedName(const std::string& name, bool output) {
  return name == "-" ? ShownName(name, output) : QuotedForMessage(name);
}

}  // namespace

void RefuseOutputOverInput(const std::string& output, const std::string& input) {
  struct stat in {}, out {};
  if (!Identity(input, STDIN_FILENO, in) || !Identity(output, STDOUT_FILENO, out)) return;
  // Inode numbers are unique only within one device, so both must match.
  if (in.st_dev != out.st_dev || in.st_ino != out.st_ino) return;
  throw UsageError("-o: " + QuotedName(output, true) + " is the input " + QuotedName(input, false) +
                   " itself; name another output");
}

std::unique_ptr<PrivateFolder> MakePrivateFolder(const std::string& shownName) {
  try {
    return std::make_unique<PrivateFolder>("veltrana-cli");
  } catch (const std::exception& e) {
    ThrowFileFault(shownName, e);
  }
}

OutputFile::OutputFile(const std::string& name) : name_(name), path_(name), folder_(FolderOf(name)) {
  if (name.empty()) throw UsageError("-o: no file was named");
  if (name != "-") return;
  // A signal before the copy ends removes it as it removes a save's own temporary.
  copy_ = MakePrivateFolder(ShownName(name, true));
  path_ = copy_->File("output");
}

OutputFile::~OutputFile() = default;

// Called by Write only after work() has returned normally. A named file was written in place and
// needs no copy.
void OutputFile::Finish() {
  if (name_ != "-") return;
  std::FILE* in = std::fopen(path_.c_str(), "rb");
  if (!in) ThrowFileFault(ShownName(name_, true), errno);
  std::vector<char> buffer(kChunk);
  std::size_t n;
  // stdout's errors show in its error flag, which the entry point checks and names.
  while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) std::fwrite(buffer.data(), 1, n, stdout);
  // The flag must be read before fclose, after which the stream may not be used.
  const bool readFailed = std::ferror(in) != 0;
  std::fclose(in);
  if (readFailed) ThrowFileFault(ShownName(name_, true), EIO);
}

// Looks for the likeliest cause only after the failure: first a missing folder or one that is not
// a folder, then a target that is itself a folder. When neither fits, the plain "NAME: message" is
// thrown.
void OutputFile::Rethrow(const std::exception& e) const {
  const std::string shown = ShownName(name_, true);
  struct stat st {};
  if (dynamic_cast<const FileNotFound*>(&e) && !folder_.empty()) {
    if (::stat(folder_.c_str(), &st) != 0)
      throw FileFault(shown + ": the folder " + folder_ + " does not exist: " + e.what());
    if (!S_ISDIR(st.st_mode)) throw FileFault(shown + ": " + folder_ + " is not a folder: " + e.what());
  }
  if (dynamic_cast<const FileAccessDenied*>(&e) && name_ != "-" && ::stat(name_.c_str(), &st) == 0 &&
      S_ISDIR(st.st_mode))
    throw FileFault(shown + ": the target is a folder: " + e.what());
  ThrowFileFault(shown, e);
}

}  // namespace veltrana::cli
