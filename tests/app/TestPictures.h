#pragma once
// Small pictures of every kind the diagram can open, made on the spot. The two metafiles are
// written record by record: a red rectangle (10, 10)-(90, 40) on a 100 x 50 picture.
#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QString>

namespace veltrana::test {

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture with a red left half and a blue right half, so that orientation shows.
inline QImage TwoColourImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, x < width / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
  return image;
}

class LittleEndian {
 public:
  LittleEndian() : stream_(&bytes_, QIODevice::WriteOnly) { stream_.setByteOrder(QDataStream::LittleEndian); }
  LittleEndian& U16(quint16 v) { stream_ << v; return *this; }
  LittleEndian& U32(quint32 v) { stream_ << v; return *this; }
  LittleEndian& I32(qint32 v) { stream_ << v; return *this; }
  const QByteArray& Bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
  QDataStream stream_;
};

// Enhanced metafile: header, a solid red brush selected, a rectangle, end of file.
inline QByteArray RedRectangleEmf() {
  constexpr quint32 kHeader = 88, kBrush = 24, kSelect = 12, kRectangle = 24, kEof = 20;
  constexpr quint32 kTotal = kHeader + kBrush + kSelect + kRectangle + kEof;
  LittleEndian e;
  e.U32(1).U32(kHeader);                  // EMR_HEADER
  e.I32(0).I32(0).I32(99).I32(49);        // bounds, device pixels, inclusive
  e.I32(0).I32(0).I32(2645).I32(1322);    // frame, 0.01 mm (100 x 50 pixels at 96 dpi)
  e.U32(0x464D4520).U32(0x10000);         // " EMF", version
  e.U32(kTotal).U32(5).U16(2).U16(0);     // bytes, records, handles, reserved
  e.U32(0).U32(0).U32(0);                 // no description, no palette
  e.I32(1024).I32(768).I32(271).I32(203); // device in pixels and millimetres (96 dpi)
  e.U32(39).U32(kBrush).U32(1).U32(0).U32(0x000000FF).U32(0);  // EMR_CREATEBRUSHINDIRECT red
  e.U32(37).U32(kSelect).U32(1);                               // EMR_SELECTOBJECT
  e.U32(43).U32(kRectangle).I32(10).I32(10).I32(90).I32(40);   // EMR_RECTANGLE
  e.U32(14).U32(kEof).U32(0).U32(16).U32(kEof);                // EMR_EOF
  return e.Bytes();
}

// Windows metafile with a placeable header at 96 units per inch.
inline QByteArray RedRectangleWmf() {
  LittleEndian placeable;
  placeable.U32(0x9AC6CDD7).U16(0).U16(0).U16(0).U16(100).U16(50).U16(96).U32(0);
  quint16 checksum = 0;
  const QByteArray head = placeable.Bytes();
  for (int i = 0; i < head.size(); i += 2)
    checksum ^= quint16(quint8(head[i]) | (quint8(head[i + 1]) << 8));
  placeable.U16(checksum);

  LittleEndian records;
  records.U32(5).U16(0x020B).U16(0).U16(0);          // SETWINDOWORG y, x
  records.U32(5).U16(0x020C).U16(50).U16(100);       // SETWINDOWEXT height, width
  records.U32(7).U16(0x02FC).U16(0).U32(0x000000FF).U16(0);  // CREATEBRUSHINDIRECT solid red
  records.U32(4).U16(0x012D).U16(0);                 // SELECTOBJECT 0
  records.U32(7).U16(0x041B).U16(40).U16(90).U16(10).U16(10);  // RECTANGLE bottom, right, top, left
  records.U32(3).U16(0x0000);                        // EOF
  const quint32 words = quint32((18 + records.Bytes().size()) / 2);

  LittleEndian header;
  header.U16(1).U16(9).U16(0x0300).U32(words).U16(1).U32(7).U16(0);
  return placeable.Bytes() + header.Bytes() + records.Bytes();
}

inline bool IsRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }
inline bool IsBlue(QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; }
inline bool IsWhite(QRgb p) { return qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240; }

}  // namespace veltrana::test
