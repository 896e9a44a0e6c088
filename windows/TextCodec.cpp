// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace veltrana {

namespace {

// Bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order, and below 0x80 is ASCII.
constexpr std::array<char16_t, 64> kHighHalf = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',  // 80
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',  // 88
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',  // 90
    u'\u0098', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',  // 98
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',  // A0
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',  // A8
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',  // B0
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',  // B8
};

// A byte-order mark is text like any other: keep it, never add one.
QByteArray Utf8Encode(QStringView text) {
  QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
  return encoder.encode(text);
}

}  // namespace

// 0xE0, for example, gives 0x0410 + 0x20 = U+0430, while 0x88 takes entry 8 of the table, U+20AC.
char16_t Windows1251ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return static_cast<char16_t>(0x0410 + (byte - 0xC0));
  return kHighHalf[byte - 0x80];
}

int UnicodeToWindows1251(char16_t ch) {
  if (ch < 0x80) return ch;
  if (ch >= 0x0410 && ch <= 0x044F) return 0xC0 + (ch - 0x0410);
  // No table entry repeats, so the first match is the only one: U+20AC at index 8 gives back 0x88.
  for (std::size_t i = 0; i < kHighHalf.size(); ++i)
    if (kHighHalf[i] == ch) return static_cast<int>(0x80 + i);
  return -1;
}

DecodedText DecodeFileBytes(const QByteArray& bytes) {
  // Without this flag the decoder would strip a leading byte-order mark, and the comparison below
  // would then fail for a valid UTF-8 file.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
  QString text = decoder.decode(bytes);
  // The comparison also catches a sequence cut off at the end, which the decoder may hold back
  // without an error. A file of the one byte 0xE0 thus becomes U+0430 in Windows-1251. Empty and
  // pure ASCII files count as UTF-8.
  if (!decoder.hasError() && Utf8Encode(text) == bytes) return {text, TextEncoding::Utf8};
  text.clear();
  text.reserve(bytes.size());
  for (const char byte : bytes) text.append(QChar(Windows1251ToUnicode(static_cast<unsigned char>(byte))));
  return {text, TextEncoding::Windows1251};
}

bool CanStore(const QString& text, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return true;
  // A character above U+FFFF is seen as two surrogates, neither of which has a byte, so it too is
  // refused.
  for (const QChar c : text)
    if (UnicodeToWindows1251(c.unicode()) < 0) return false;
  return true;
}

TextEncoding EncodingToWrite(const QString& text, TextEncoding fileEncoding) {
  return CanStore(text, fileEncoding) ? fileEncoding : TextEncoding::Utf8;
}

QByteArray EncodeFileText(const QString& text, TextEncoding fileEncoding) {
  if (EncodingToWrite(text, fileEncoding) == TextEncoding::Utf8) return Utf8Encode(text);
  QByteArray bytes;
  bytes.reserve(text.size());
  // The check above has ruled out -1 here, and each UTF-16 unit gives exactly one byte.
  for (const QChar c : text) bytes.append(static_cast<char>(UnicodeToWindows1251(c.unicode())));
  return bytes;
}

}  // namespace veltrana
