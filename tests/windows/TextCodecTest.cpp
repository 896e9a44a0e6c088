// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's encodings: Windows-1251 byte by byte against the C library's own table, every
// byte read and written back unchanged, UTF-8 kept for valid UTF-8, and a text never written in
// two encodings.
#include <QTest>
#include <iconv.h>

#include "windows/TextCodec.h"

using namespace veltrana;

namespace {
// The C library's reading of one Windows-1251 byte, or -1 where it has no character for it.
int IconvWindows1251(unsigned char byte) {
  // The target encoding comes first, the source second. Naming the byte order keeps iconv from
  // putting a byte-order mark before the character.
  iconv_t cd = iconv_open("UTF-16LE", "CP1251");
  // -2 means that the conversion itself is not available. It is kept apart from -1 so that a
  // missing code page is not taken for a byte without a character.
  if (cd == reinterpret_cast<iconv_t>(-1)) return -2;
  char in[1] = {static_cast<char>(byte)};
  char out[4] = {};
  char* inPtr = in;
  char* outPtr = out;
  size_t inLeft = 1, outLeft = sizeof out;
  const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  // Two of the four bytes left means that exactly one UTF-16 unit was written. For 'A' the bytes
  // are 41 00, which the next line joins, low byte first, into 0x0041.
  if (done == static_cast<size_t>(-1) || outLeft != 2) return -1;
  return static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8);
}

// Built byte by byte because a string literal passed to QByteArray would end at its first zero
// byte.
QByteArray AllBytes() {
  QByteArray bytes;
  for (int b = 0; b < 256; ++b) bytes.append(static_cast<char>(b));
  return bytes;
}
}  // namespace

class TextCodecTest : public QObject {
  Q_OBJECT

 private slots:
  void windows1251AgreesWithTheCLibrary() {
    // Without this check a library lacking the code page would show up only as a puzzling mismatch
    // in the loop.
    QCOMPARE(IconvWindows1251('A'), int('A'));  // the library knows the code page at all
    for (int b = 0; b < 256; ++b) {
      const int expected = IconvWindows1251(static_cast<unsigned char>(b));
      if (expected == -1) {
        QCOMPARE(b, 0x98);  // the one byte without a character
        // Such a byte is read as the character of the same number, so that it can still be written
        // back unchanged.
        QCOMPARE(int(Windows1251ToUnicode(static_cast<unsigned char>(b))), 0x98);
      } else {
        QCOMPARE(int(Windows1251ToUnicode(static_cast<unsigned char>(b))), expected);
      }
    }
  }

  void everyByteHasExactlyOneCharacter() {
    int stored = 0;
    // The counter is an int because a char16_t would wrap from 0xFFFF to 0 and the loop would
    // never end.
    for (int ch = 0; ch <= 0xFFFF; ++ch) {
      const int byte = UnicodeToWindows1251(static_cast<char16_t>(ch));
      if (byte < 0) continue;
      ++stored;
      QCOMPARE(int(Windows1251ToUnicode(static_cast<unsigned char>(byte))), ch);
    }
    // Each character found reads back from its byte, so no two share one; 256 of them therefore
    // use up all 256 byte values.
    QCOMPARE(stored, 256);
  }

  void roundTrips_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::newRow("every byte") << AllBytes() << int(TextEncoding::Windows1251);
    QTest::newRow("Windows-1251 Russian") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2\r\n") << int(TextEncoding::Windows1251);
    QTest::newRow("UTF-8 Russian") << QByteArray("\xD0\x9F\xD1\x80\xD0\xB8\r\n") << int(TextEncoding::Utf8);
    QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBFx\r\n") << int(TextEncoding::Utf8);
    QTest::newRow("ASCII") << QByteArray("plain\r\n") << int(TextEncoding::Utf8);
    // 0xD0 opens a two-byte sequence that never comes, so the whole file is read as Windows-1251,
    // the valid "ab" included.
    QTest::newRow("cut UTF-8 sequence") << QByteArray("ab\xD0") << int(TextEncoding::Windows1251);
    // C0 AF would spell '/' in two bytes where one is enough; UTF-8 forbids this, so the bytes do
    // not count as UTF-8.
    QTest::newRow("overlong UTF-8") << QByteArray("\xC0\xAF") << int(TextEncoding::Windows1251);
  }
  void roundTrips() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    const DecodedText decoded = DecodeFileBytes(bytes);
    QCOMPARE(int(decoded.encoding), encoding);
    QCOMPARE(EncodeFileText(decoded.text, decoded.encoding), bytes);
  }

  void cyrillicOfWindows1251Files() {
    const DecodedText decoded = DecodeFileBytes(QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0"));
    QCOMPARE(decoded.text, QString::fromUtf8("Привет мир"));
  }

  // A text its file's encoding cannot store goes out whole as UTF-8, never partly.
  void neverTwoEncodingsInOneFile_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("written");
    QTest::newRow("Cyrillic in Windows-1251") << QString::fromUtf8("Привет №1 €") << int(TextEncoding::Windows1251)
                                              << int(TextEncoding::Windows1251);
    QTest::newRow("umlaut in Windows-1251") << QString::fromUtf8("Привет ü") << int(TextEncoding::Windows1251)
                                            << int(TextEncoding::Utf8);
    QTest::newRow("Chinese in Windows-1251") << QString::fromUtf8("Мир 世界") << int(TextEncoding::Windows1251)
                                             << int(TextEncoding::Utf8);
    QTest::newRow("anything in UTF-8") << QString::fromUtf8("ü Привет 世界") << int(TextEncoding::Utf8)
                                       << int(TextEncoding::Utf8);
  }
  void neverTwoEncodingsInOneFile() {
    QFETCH(QString, text);
    QFETCH(int, file);
    QFETCH(int, written);
    QCOMPARE(int(EncodingToWrite(text, TextEncoding(file))), written);
    // Given the file's encoding, not the one expected to be written: EncodeFileText must make the
    // same switch to UTF-8 that EncodingToWrite announces.
    const QByteArray bytes = EncodeFileText(text, TextEncoding(file));
    if (TextEncoding(written) == TextEncoding::Utf8) {
      QCOMPARE(bytes, text.toUtf8());
    } else {
      // One byte for each UTF-16 unit, which lets the loop compare both sides at the same index.
      QCOMPARE(bytes.size(), text.size());
      for (qsizetype i = 0; i < text.size(); ++i)
        QCOMPARE(int(Windows1251ToUnicode(static_cast<unsigned char>(bytes[i]))), int(text[i].unicode()));
    }
    // The reader is not told the encoding, so the bytes alone must lead it back to the same text.
    const DecodedText back = DecodeFileBytes(bytes);
    QCOMPARE(back.text, text);
  }
};

// The codec needs no application object, so none is created.
QTEST_APPLESS_MAIN(TextCodecTest)
#include "TextCodecTest.moc"
