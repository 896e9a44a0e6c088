// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Measured points read from a text file of columns: blanks, tabs, commas or semicolons between the
// numbers, '#' starts a comment, an optional first row of column names, '.' as the decimal mark
// (',' too where ';' separates). The file is read once and whole, or refused whole: a bad number is
// one ConvertError-like message naming the file, line and column, and nothing half-read is kept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Real6.h"

namespace veltrana {

// The columns a reader takes, numbered from 1 as the user counts them; Sigma 0 when the points
// carry no standard deviation (a fit then weighs every point alike).
struct DataColumns {
  int X = 1;
  int Y = 2;
  int Sigma = 0;
};

// The points of one file, in the file's order.
struct MeasuredData {
  std::string Name;  // the file's name without its folder, as the legend shows it
  DataColumns Columns;
  // The header row's names up to the last chosen column (those beyond are not kept), empty when
  // there is no header.
  std::vector<std::string> ColumnNames;
  std::vector<Extended> X, Y;
  std::vector<Extended> Sigma;  // empty unless Columns.Sigma is set; every value > 0

  std::size_t Size() const { return X.size(); }
  bool Weighted() const { return !Sigma.empty(); }
};

// The largest data file read; a larger one is refused before anything is read.
constexpr std::uint64_t kMaxDataFileBytes = std::uint64_t{64} << 20;  // 64 MiB

// Reads a regular file (core/ReadFile.h's rules), or standard input for "-" (bounded the same way).
MeasuredData ReadMeasuredData(const std::string& path, const DataColumns& columns);

// The same reading of text already in memory; `name` is what messages and the legend call it.
MeasuredData ParseMeasuredData(std::string_view text, const std::string& name, const DataColumns& columns);

}  // namespace veltrana
