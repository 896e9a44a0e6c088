// SPDX-License-Identifier: GPL-2.0-or-later
#include "measured/MeasuredData.h"

#include <algorithm>
#include <string>

#include "core/Errors.h"
#include "core/MessageText.h"
#include "measured/DataInput.h"
#include "measured/DataNumber.h"
#include "measured/DataRows.h"

namespace veltrana {

namespace {

void CheckColumns(const DataColumns& columns) {
  if (columns.X < 1) throw RefusedError("The X column must be 1 or more, not " + std::to_string(columns.X));
  if (columns.Y < 1) throw RefusedError("The Y column must be 1 or more, not " + std::to_string(columns.Y));
  if (columns.Sigma < 0)
    throw RefusedError("The standard deviation column must be 1 or more, or 0 for none, not " +
                       std::to_string(columns.Sigma));
}

// A spreadsheet's byte order mark before the first row is no part of it.
std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return text.substr(0, kMark.size()) == kMark ? text.substr(kMark.size()) : text;
}

// The rows that are not blank, so that the points are held without growing.
std::size_t CountRows(std::string_view text) {
  DataLines lines(text);
  std::string_view row;
  std::size_t rows = 0;
  while (lines.Next(row))
    if (!IsBlankRow(row)) ++rows;
  return rows;
}

// The first row is the header when a chosen column of it holds a word, a text without a number's
// form; one that could be data is data, so that a column of labels beside the numbers costs no
// point, and a malformed number there is a bad number, not a name that loses the row.
bool IsHeader(const std::vector<DataField>& fields, const DataColumns& columns, bool decimalComma) {
  for (const int column : {columns.X, columns.Y, columns.Sigma}) {
    if (column < 1 || static_cast<std::size_t>(column) > fields.size()) continue;
    const std::string_view text = fields[static_cast<std::size_t>(column - 1)].Text;
    if (!text.empty() && !HasDataNumberForm(text, decimalComma)) return true;
  }
  return false;
}

// Reads the rows of one file; `where` is what its messages call it.
class PointReader {
 public:
  PointReader(const std::string& where, const DataColumns& columns)
      : where_(EscapeForMessage(where)), columns_(columns) {}

  void Read(std::string_view text, MeasuredData& data) {
    text = WithoutByteOrderMark(text);
    const std::size_t rows = CountRows(text);
    data.X.reserve(rows);
    data.Y.reserve(rows);
    if (columns_.Sigma > 0) data.Sigma.reserve(rows);
    const std::size_t needed = static_cast<std::size_t>(std::max({columns_.X, columns_.Y, columns_.Sigma}));
    DataLines lines(text);
    std::string_view row;
    bool first = true, afterBlankHeader = false;
    while (lines.Next(row)) {
      if (IsBlankRow(row)) continue;
      line_ = lines.LineNumber();
      row_ = row;
      if (first) {
        first = false;
        SetSeparator(SeparatorOf(row));
        SplitRow(row, separator_, needed, fields_);
        if (IsHeader(fields_, columns_, decimalComma_)) {
          for (const DataField& f : fields_) data.ColumnNames.emplace_back(f.Text);
          // Names apart by blanks over numbers apart by ';' or ',' are common: the numbers' own
          // row then says which separator they use.
          afterBlankHeader = separator_ == DataSeparator::Blanks;
          continue;
        }
      } else if (afterBlankHeader) {
        afterBlankHeader = false;
        SetSeparator(SeparatorOf(row));
        SplitRow(row, separator_, needed, fields_);
      } else {
        SplitRow(row, separator_, needed, fields_);
      }
      if (fields_.size() < needed)
        throw RefusedError(Line() + ": the row has " + std::to_string(fields_.size()) +
                           (fields_.size() == 1 ? " column" : " columns") + ", too few for column " +
                           std::to_string(needed) + SeparatorTaken());
      data.X.push_back(Number(columns_.X));
      data.Y.push_back(Number(columns_.Y));
      if (columns_.Sigma > 0) {
        const Extended s = Number(columns_.Sigma);
        if (!(s > 0))
          throw RefusedError(Place(columns_.Sigma) + ": the standard deviation " +
                             QuotedForMessage(Field(columns_.Sigma).Text) + " is not greater than 0");
        data.Sigma.push_back(s);
      }
    }
    if (data.X.empty()) throw RefusedError(where_ + ": no data points");
  }

 private:
  void SetSeparator(DataSeparator separator) {
    separator_ = separator;
    decimalComma_ = separator == DataSeparator::Semicolon;
    separatorLine_ = line_;
  }
  // A row split by another separator than its own looks short: the message says which was taken.
  std::string SeparatorTaken() const {
    const char* name = separator_ == DataSeparator::Semicolon ? "';'"
                       : separator_ == DataSeparator::Comma   ? "','"
                                                              : "blanks";
    return std::string(" (the columns are separated by ") + name + ", as in line " + std::to_string(separatorLine_) +
           ")";
  }
  std::string Line() const { return where_ + ":" + std::to_string(line_); }
  const DataField& Field(int column) const { return fields_[static_cast<std::size_t>(column - 1)]; }
  std::string Place(int column) const {
    return Line() + ":" + std::to_string(ColumnOf(row_, Field(column).Offset));
  }

  Extended Number(int column) const {
    Extended value = 0;
    if (!ReadDataNumber(Field(column).Text, decimalComma_, value)) {
      ConvertError e{std::string(Field(column).Text)};
      e.Prefix(Place(column) + ": ");
      throw e;
    }
    return value;
  }

  std::string where_;
  DataColumns columns_;
  DataSeparator separator_ = DataSeparator::Blanks;
  bool decimalComma_ = false;
  std::vector<DataField> fields_;
  std::string_view row_;
  std::size_t line_ = 0;
  std::size_t separatorLine_ = 0;
};

}  // namespace

MeasuredData ParseMeasuredData(std::string_view text, const std::string& name, const DataColumns& columns) {
  CheckColumns(columns);
  MeasuredData data;
  data.Name = name;
  data.Columns = columns;
  PointReader(name, columns).Read(text, data);
  return data;
}

MeasuredData ReadMeasuredData(const std::string& path, const DataColumns& columns) {
  CheckColumns(columns);
  std::string bytes;
  try {
    bytes = ReadDataBytes(path, kMaxDataFileBytes);
  } catch (Error& e) {
    // Core's words say what went wrong, not with which file: the name goes in front, as the
    // reader's own messages have it.
    e.Prefix(EscapeForMessage(DataInputName(path)) + ": ");
    throw;
  }
  MeasuredData data = ParseMeasuredData(bytes, DataInputName(path), columns);
  data.Name = DataLegendName(path);
  return data;
}

}  // namespace veltrana
