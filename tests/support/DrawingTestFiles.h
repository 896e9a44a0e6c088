#pragma once
// A private temporary directory per test and small sample files written into it.
#include <stdlib.h>

#include <filesystem>
#include <vector>
#include <string>

#include "core/RecordFile.h"

namespace veltrana::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veltrana-plot-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Writes the values, each stored as Real6, as the records of a file.
inline std::string WriteRecords(const std::string& path, const std::vector<long double>& values) {
  RecordWriter writer(path);
  for (const long double v : values) writer.Write(Real6(v));
  writer.Commit();
  return path;
}

}  // namespace veltrana::testing
