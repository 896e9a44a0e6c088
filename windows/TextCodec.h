// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The editor's files are 8-bit text that must come back byte for byte. A file that is valid
// UTF-8 is read and written as UTF-8; any other file as Windows-1251, the program's own code
// page, in which every byte has a character. A file is never written in two encodings: a text
// holding a character that its file's encoding cannot store is written whole as UTF-8.
#include <QByteArray>
#include <QString>

namespace veltrana {

enum class TextEncoding { Utf8, Windows1251 };

struct DecodedText {
  QString text;
  TextEncoding encoding;
};

// UTF-8 when the bytes are valid UTF-8 that encodes back to themselves, else Windows-1251.
DecodedText DecodeFileBytes(const QByteArray& bytes);
// Whether every character of the text can be stored in the encoding.
bool CanStore(const QString& text, TextEncoding encoding);
// The encoding a text is written in: its file's, or UTF-8 when that one cannot store it.
TextEncoding EncodingToWrite(const QString& text, TextEncoding fileEncoding);
// The text's bytes in the encoding EncodingToWrite chooses.
QByteArray EncodeFileText(const QString& text, TextEncoding fileEncoding);

// Windows-1251, one byte at a time. The byte 0x98, which names no character there, stands for
// U+0098 so that it too survives a round trip.
char16_t Windows1251ToUnicode(unsigned char byte);
// The byte of a character, or -1 when Windows-1251 has none for it.
int UnicodeToWindows1251(char16_t ch);

}  // namespace veltrana
