// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The rows of a data file and their fields. A line ends at LF (a CR before it is dropped); '#'
// starts a comment that runs to the end of the line; a row of nothing but blanks and tabs is no row.
// One separator holds for the whole file, found in its first row: ';' when that row has one (a ','
// is then a decimal mark), else ',' when it has one, else runs of blanks and tabs; after a header
// row of names apart by blanks, the first row of numbers decides it instead. Between ';' or ','
// every separator ends a field, so two in a row enclose an empty field, and the blanks and tabs
// around a field are not part of it.
#include <cstddef>
#include <string_view>
#include <vector>

namespace veltrana {

enum class DataSeparator { Blanks, Comma, Semicolon };

// One field: its text and the offset of its first byte in the row (of where it would stand, when
// it is empty).
struct DataField {
  std::string_view Text;
  std::size_t Offset = 0;
};

// Walks the lines of a text, numbered from 1.
class DataLines {
 public:
  explicit DataLines(std::string_view text) : text_(text) {}
  // The next line's row, without its line end and comment; false at the end of the text.
  bool Next(std::string_view& row);
  std::size_t LineNumber() const { return line_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t line_ = 0;
};

// Whether a row holds nothing but blanks and tabs.
bool IsBlankRow(std::string_view row);

// The separator a file whose first row is `row` uses.
DataSeparator SeparatorOf(std::string_view row);

// The row's first `keep` fields, or all when it has fewer, in `fields` (emptied first): a row of
// millions of fields costs no more than the columns a reader takes from it.
void SplitRow(std::string_view row, DataSeparator separator, std::size_t keep, std::vector<DataField>& fields);

// The 1-based column of a byte offset of a row, counting a character of several bytes once.
std::size_t ColumnOf(std::string_view row, std::size_t offset);

}  // namespace veltrana
