#include "windows/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "core/Errors.h"

namespace veltrana {

namespace {

// errno right after the failing call says best what went wrong; Qt does not always leave one,
// so fall back on what the file and Qt's error class tell.
[[noreturn]] void ThrowFileError(const QFileDevice& file, int savedErrno, const QString& path) {
  if (savedErrno != 0) ThrowOsError(savedErrno);
  if (QFileInfo(path).isDir()) ThrowOsError(EISDIR);
  switch (file.error()) {
    case QFileDevice::OpenError:
      if (!QFileInfo::exists(path)) ThrowOsError(ENOENT);
      ThrowOsError(EACCES);
    case QFileDevice::PermissionsError:
      ThrowOsError(EACCES);
    default:
      ThrowOsError(EIO);
  }
}

}  // namespace

QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('\n')) continue;
    const qsizetype end = (i > start && text[i - 1] == QLatin1Char('\r')) ? i - 1 : i;
    lines << text.mid(start, end - start);
    start = i + 1;
  }
  if (start < text.size()) lines << text.mid(start);  // a last line without its end
  return lines;
}

TextEncoding ReadTextLines(const QString& path, const std::function<void(const QStringList&)>& append) {
  QFile file(path);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) ThrowFileError(file, errno, path);
  errno = 0;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    const int savedErrno = errno;
    // Only the lines that were read whole reach the memo.
    bytes.truncate(bytes.lastIndexOf('\n') + 1);
    append(SplitLines(DecodeFileBytes(bytes).text));
    ThrowFileError(file, savedErrno, path);
  }
  const DecodedText decoded = DecodeFileBytes(bytes);
  append(SplitLines(decoded.text));
  return decoded.encoding;
}

void WriteTextLines(const QString& path, const QStringList& lines, TextEncoding encoding) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  const QByteArray bytes = EncodeFileText(text, encoding);

  QSaveFile file(path);
  errno = 0;
  if (path.isEmpty() || !file.open(QIODevice::WriteOnly)) ThrowFileError(file, path.isEmpty() ? ENOENT : errno, path);
  errno = 0;
  if (file.write(bytes) != bytes.size()) ThrowFileError(file, errno, path);
  errno = 0;
  if (!file.commit()) ThrowFileError(file, errno, path);
}

}  // namespace veltrana
