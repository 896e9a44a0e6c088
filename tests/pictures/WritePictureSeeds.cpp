// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the fuzzers' seed pictures, small valid files of every kind, into DIR/bmp, DIR/ico,
// DIR/jpeg, DIR/emf and DIR/wmf: bitmaps of each depth and compression, icons, baseline,
// progressive and grey JPEG pictures, and both metafiles, each with a rectangle and with a text.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <cstdio>
#include <string>

#include "tests/pictures/HostileBytes.h"
#include "tests/support/PictureBytes.h"

namespace {

using namespace veltrana::test;

// Set once in main before the first Put, which builds each path from it.
QString root;

// The steps run left to right and stop at the first failure: mkpath comes before open because
// opening a file does not create its folder. It succeeds when the folder is already there, and an
// older seed of the same name is overwritten. A short write also counts as failure.
bool Put(const char* kind, const char* name, const QByteArray& bytes) {
  const QString dir = root + "/" + kind;
  QFile file(dir + "/" + name);
  return QDir().mkpath(dir) && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
// The conversion goes by the string's size, so zero bytes inside a seed are kept.
bool Put(const char* kind, const char* name, const std::string& bytes) {
  return Put(kind, name, QByteArray::fromStdString(bytes));
}

// The writer fills bytes through the buffer, which must be open before the image is written.
QByteArray Encoded(const QImage& image, const char* format, bool progressive = false) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(80);
  writer.setProgressiveScanWrite(progressive);
  writer.write(image);
  return bytes;
}

// Painted as ARGB32 because setPixel takes a colour there but a table index in Format_Mono; the
// wanted format comes last. Red grows by column and green by row: at width 16 the last column has
// red 15 * 255 / 16 = 239. The left half is opaque, the rest has alpha 96.
QImage Pattern(int width, int height, QImage::Format format) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, qRgba(x * 255 / width, y * 255 / height, 128, x < width / 2 ? 255 : 96));
  return image.convertToFormat(format);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write_picture_seeds DIR\n", stderr);
    return 2;
  }
  // Must precede the application object, which picks its platform when constructed; offscreen
  // needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  root = QString::fromLocal8Bit(argv[1]);
  // The first Put that fails ends the chain, leaving the seeds already written in place. The
  // run-length strings carry their lengths, 12 and 10, because they contain zero bytes that would
  // otherwise end them early.
  const bool ok =
      Put("bmp", "rgb24", Bitmap24(12, 8)) && Put("bmp", "rgb24-top-down", Bitmap24(5, -3)) &&
      Put("bmp", "indexed8", PlainBitmap8(7, 3)) &&
      Put("bmp", "rle8",
          Bitmap8(6, 3, 1, {0, 0xFF, 0xFF00}, std::string("\x03\x01\x00\x03\x01\x02\x00\x00\x02\x02\x00\x01", 12))) &&
      Put("bmp", "rle4",
          Bitmap8(6, 2, 2, {0, 0xFF, 0xFF00}, std::string("\x06\x12\x00\x00\x00\x04\x12\x21\x00\x01", 10), 4)) &&
      Put("bmp", "mono", Encoded(Pattern(9, 4, QImage::Format_Mono), "BMP")) &&
      Put("bmp", "argb32", Encoded(Pattern(6, 4, QImage::Format_ARGB32), "BMP")) &&
      Put("ico", "argb32", Encoded(Pattern(16, 16, QImage::Format_ARGB32), "ICO")) &&
      Put("ico", "rgb32", Encoded(Pattern(8, 8, QImage::Format_RGB32), "ICO")) &&
      Put("jpeg", "baseline", Encoded(Pattern(16, 8, QImage::Format_RGB32), "JPG")) &&
      Put("jpeg", "progressive", Encoded(Pattern(16, 16, QImage::Format_RGB32), "JPG", true)) &&
      Put("jpeg", "grey", Encoded(Pattern(8, 8, QImage::Format_Grayscale8), "JPG")) &&
      Put("emf", "rectangle", RedRectangleEmf()) && Put("wmf", "rectangle", RedRectangleWmf()) &&
      Put("emf", "text", Emf({EmfText(2, 20, "Seed")})) && Put("wmf", "text", Wmf({WmfText(2, 20, "Seed")}));
  if (!ok) std::fputs("write_picture_seeds: a seed could not be written\n", stderr);
  return ok ? 0 : 1;
}
