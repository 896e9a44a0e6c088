#pragma once
// The editor's files are 8-bit text that must come back byte for byte: bytes valid in the locale's
// encoding are read through it, any other file byte for byte, and each is written back the same way.
#include <QByteArray>
#include <QString>

namespace veltrana {

enum class TextEncoding { Locale, Latin1 };

struct DecodedText {
  QString text;
  TextEncoding encoding;
};

// The locale's encoding when the bytes are valid in it and re-encode to themselves, else Latin-1.
DecodedText DecodeFileBytes(const QByteArray& bytes);
// Back to bytes. In Latin-1, characters beyond U+00FF (typed by the user) go out in the locale's
// encoding so that they are not lost while every other byte stays as it was read.
QByteArray EncodeFileText(const QString& text, TextEncoding encoding);

}  // namespace veltrana
