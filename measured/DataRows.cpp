// SPDX-License-Identifier: GPL-2.0-or-later
#include "measured/DataRows.h"

namespace veltrana {

namespace {

// Cuts a text into rows and rows into fields, copying nothing: rows and fields are views, so the
// text must outlive them. A caller takes rows from DataLines, picks a separator with SeparatorOf
// and passes it to SplitRow; ColumnOf then turns a field's offset into a column for messages.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool DataLines::Next(std::string_view& row) {
  if (pos_ >= text_.size()) return false;
  const std::size_t newline = text_.find('\n', pos_);
  const std::size_t end = newline == std::string_view::npos ? text_.size() : newline;
  std::string_view line = text_.substr(pos_, end - pos_);
  // A final LF starts no further row: "1 2\n" gives one row, and the next call returns false.
  pos_ = newline == std::string_view::npos ? text_.size() : newline + 1;
  ++line_;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  row = line;
  return true;
}

bool IsBlankRow(std::string_view row) {
  for (const char c : row)
    if (!IsBlank(c)) return false;
  return true;
}

DataSeparator SeparatorOf(std::string_view row) {
  if (row.find(';') != std::string_view::npos) return DataSeparator::Semicolon;
  if (row.find(',') != std::string_view::npos) return DataSeparator::Comma;
  return DataSeparator::Blanks;
}

void SplitRow(std::string_view row, DataSeparator separator, std::size_t keep, std::vector<DataField>& fields) {
  fields.clear();
  // The loops below compare the count only after adding a field, so a keep of 0 would never stop
  // them early.
  if (keep == 0) return;
  const std::size_t n = row.size();
  if (separator == DataSeparator::Blanks) {
    std::size_t i = 0;
    for (;;) {
      while (i < n && IsBlank(row[i])) ++i;
      // Blanks at the end of the row add no empty field, unlike a mark there.
      if (i == n) return;
      const std::size_t start = i;
      while (i < n && !IsBlank(row[i])) ++i;
      fields.push_back({row.substr(start, i - start), start});
      if (fields.size() == keep) return;
    }
  }
  const char mark = separator == DataSeparator::Semicolon ? ';' : ',';
  std::size_t start = 0;
  for (;;) {
    std::size_t end = row.find(mark, start);
    const bool last = end == std::string_view::npos;
    if (last) end = n;
    std::size_t first = start;
    while (first < end && IsBlank(row[first])) ++first;
    std::size_t past = end;
    while (past > first && IsBlank(row[past - 1])) --past;
    // "1,,3" gives "1", an empty field at offset 2 and "3"; "1," gives "1" and an empty field.
    fields.push_back({row.substr(first, past - first), first});
    if (last || fields.size() == keep) return;
    start = end + 1;
  }
}

std::size_t ColumnOf(std::string_view row, std::size_t offset) {
  // UTF-8 continuation bytes (10xxxxxx) are not counted: after a two-byte letter and ';', offset 3
  // is column 3.
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset && i < row.size(); ++i)
    if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++column;
  return column;
}

}  // namespace veltrana
