// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A private folder for files of the program's own (standard output's copy, a document's samples,
// a view's samples). The folder and the files named through File() are known to the signal
// handlers (core/SaveSignals.h) from the start, so that a signal that ends the program leaves none
// of them; they are removed when the object goes.
#include <string>
#include <vector>

namespace veltrana {

class PrivateFolder {
 public:
  // A folder "prefix-XXXXXX" in `base`, the temporaries' folder when empty; a failure to make it
  // is the operating system's error (ThrowOsError).
  explicit PrivateFolder(const std::string& prefix, const std::string& base = {});
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  // The path of a file of that name in the folder, held from now on.
  std::string File(const std::string& name);
  const std::string& Path() const { return folder_; }

 private:
  std::string folder_;
  std::vector<std::string> files_;
  std::vector<int> slots_;
};

}  // namespace veltrana
