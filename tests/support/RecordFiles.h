// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Small sample files written record by record.
#include <string>
#include <vector>

#include "core/RecordFile.h"

namespace veltrana::test {

// Writes the values, each stored as Real6, as the records of a file.
inline std::string WriteRecords(const std::string& path, const std::vector<long double>& values) {
  RecordWriter writer(path);
  for (const long double v : values) writer.Write(Real6(v));
  writer.Commit();
  return path;
}

}  // namespace veltrana::test
