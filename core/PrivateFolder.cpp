// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/PrivateFolder.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "core/Errors.h"
#include "core/SaveSignals.h"

namespace veltrana {

namespace {

// The signals that end the program wait while a folder is made and held, so that none comes
// between the two and leaves the folder behind.
class EndSignalsHeld {
 public:
  EndSignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &old_);
  }
  ~EndSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

}  // namespace

PrivateFolder::PrivateFolder(const std::string& prefix, const std::string& base) {
  const std::filesystem::path in = base.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(base);
  std::string folder = (in / (prefix + "-XXXXXX")).string();
  const EndSignalsHeld held;
  if (!::mkdtemp(folder.data())) ThrowOsError(errno);
  folder_ = folder;
  slots_.push_back(HoldTemporary(folder_.c_str()));
}

std::string PrivateFolder::File(const std::string& name) {
  files_.push_back(folder_ + "/" + name);
  slots_.push_back(HoldTemporary(files_.back().c_str()));
  return files_.back();
}

PrivateFolder::~PrivateFolder() {
  for (const std::string& file : files_) ::unlink(file.c_str());
  ::rmdir(folder_.c_str());
  for (const int slot : slots_) ReleaseTemporary(slot);
}

}  // namespace veltrana
