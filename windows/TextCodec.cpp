#include "windows/TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace veltrana {

namespace {
// A byte-order mark is text like any other: keep it, never add one.
QByteArray LocaleEncode(QStringView text) {
  QStringEncoder encoder(QStringEncoder::System, QStringConverter::Flag::Stateless);
  return encoder.encode(text);
}
}  // namespace

DecodedText DecodeFileBytes(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::System, QStringConverter::Flag::ConvertInitialBom);
  QString text = decoder.decode(bytes);
  if (!decoder.hasError() && LocaleEncode(text) == bytes) return {text, TextEncoding::Locale};
  return {QString::fromLatin1(bytes), TextEncoding::Latin1};
}

QByteArray EncodeFileText(const QString& text, TextEncoding encoding) {
  if (encoding == TextEncoding::Locale) return LocaleEncode(text);
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.unicode() <= 0xFF) {
      bytes.append(static_cast<char>(c.unicode()));
    } else {
      const qsizetype n = (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
      bytes.append(LocaleEncode(QStringView(text).mid(i, n)));
      i += n - 1;
    }
  }
  return bytes;
}

}  // namespace veltrana
