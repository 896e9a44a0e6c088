// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/MemoLines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace veltrana {

// Converts between a memo and a list of lines, appending a closing line break and dropping the
// empty line it leaves.
QStringList MemoLines(const QPlainTextEdit* memo, bool crShown) {
  QStringList lines;
  for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
    QString line = block.text();
    if (crShown) line.replace(QChar(kCarriageReturnShown), QLatin1Char('\r'));
    lines << line;
  }
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool AppendMemoLines(QPlainTextEdit* memo, QStringList lines) {
  if (lines.isEmpty()) return false;
  QString text = lines.join(QLatin1Char('\n'));
  const bool crShown = text.contains(QLatin1Char('\r')) && !text.contains(QChar(kCarriageReturnShown));
  if (crShown) text.replace(QLatin1Char('\r'), QChar(kCarriageReturnShown));

  QTextCursor cursor(memo->document());
  cursor.movePosition(QTextCursor::End);
  // Text in the last line would otherwise run into the first new one.
  if (!cursor.block().text().isEmpty()) text.prepend(QLatin1Char('\n'));
  // The lines "a" and "" become "a", "" and a final empty line, which MemoLines drops, giving the
  // two lines back.
  cursor.insertText(text + QLatin1Char('\n'));
  return crShown;
}

}  // namespace veltrana
