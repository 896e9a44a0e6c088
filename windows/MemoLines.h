// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The memo seen as a list of lines. Every appended line is followed by a line break, so a memo
// filled from a file ends in an empty last line that is not counted; a file read and written back
// therefore keeps all its lines, an empty last one included.
#include <QStringList>

class QPlainTextEdit;

namespace veltrana {

// A text document turns a lone carriage return into a line break. So that such a byte survives a
// round trip, it is shown as this symbol and turned back when the lines are read.
inline constexpr char16_t kCarriageReturnShown = u'\u240D';

// The lines of the memo; a final empty line is the end of the one before, not a line of its own.
// With `crShown`, the symbol above is read back as a carriage return.
QStringList MemoLines(const QPlainTextEdit* memo, bool crShown);
// Appends the lines at the end of the memo, starting a new line first if the last one has text.
// Returns whether carriage returns in the lines were shown as the symbol, which is done unless
// the lines already hold the symbol themselves.
bool AppendMemoLines(QPlainTextEdit* memo, QStringList lines);

}  // namespace veltrana
