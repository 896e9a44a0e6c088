// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one private temporary folder of the tests, removed with everything in it, and whole-file
// reads and writes.
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace veltrana::test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veltrana-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    // An unprivileged child must reach what the test puts here.
    ::chmod(pattern.c_str(), 0755);
  }
  ~TempFolder() {
    // A test may have taken the rights away from a folder inside.
    std::error_code ignored;
    for (const auto& e : std::filesystem::recursive_directory_iterator(path_, ignored))
      if (e.is_directory(ignored) && !e.is_symlink(ignored)) ::chmod(e.path().c_str(), 0755);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The path of a name in the folder.
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::string operator/(const std::string& name) const { return File(name); }
  const std::filesystem::path& Path() const { return path_; }
  // Names in a folder (the top one when empty), to see that no temporary is left behind.
  std::vector<std::string> Names(const std::string& sub = "") const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(sub.empty() ? path_ : path_ / sub))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace veltrana::test
