// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/TextFile.h"

#include <QFile>
#include <string>
#include <string_view>

#include "core/Errors.h"
#include "core/ReadFile.h"
#include "core/SaveFile.h"

namespace veltrana {

namespace {

// The name's bytes as the system gets them.
std::string LocalName(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('\n')) continue;
    // With i > start the look-back stays inside this line and never reaches before the text. In
    // "a\r\nb" the LF at 2 gives end 1 and the line "a"; a CR without LF stays in its line.
    const qsizetype end = (i > start && text[i - 1] == QLatin1Char('\r')) ? i - 1 : i;
    lines << text.mid(start, end - start);
    start = i + 1;
  }
  if (start < text.size()) lines << text.mid(start);  // a last line without its end
  return lines;
}

TextEncoding ReadTextLines(const QString& path, const std::function<void(const QStringList&)>& append) {
  std::string read;
  try {
    ReadWholeFile(LocalName(path), read);
  } catch (const InOutError&) {
    // Only the lines that were read whole reach the memo.
    read.resize(read.rfind('\n') + 1);
    // Without a newline rfind gives npos, which wraps to 0 when one is added, so nothing is
    // appended. A cut just after LF never splits a UTF-8 sequence.
    if (!read.empty()) append(SplitLines(DecodeFileBytes(QByteArray::fromStdString(read)).text));
    throw;
  }
  const DecodedText decoded = DecodeFileBytes(QByteArray::fromStdString(read));
  append(SplitLines(decoded.text));
  return decoded.encoding;
}

void WriteTextLines(const QString& path, const QStringList& lines, TextEncoding encoding) {
  QString text;
  // The last line gets its end as well, and an empty list writes an empty file.
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  const QByteArray bytes = EncodeFileText(text, encoding);
  // The view borrows from bytes, which must outlive the call.
  SaveWholeFile(LocalName(path), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace veltrana
