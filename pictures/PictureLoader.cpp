// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/PictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "core/Errors.h"
#include "core/PictureFormats.h"
#include "core/ReadFile.h"
#include "pictures/BitmapCheck.h"
#include "pictures/IconCheck.h"
#include "pictures/JpegReader.h"
#include "pictures/MetafileConverter.h"
#include "pictures/PictureLimits.h"

namespace veltrana {

namespace {

// Turns a picture file into an opaque RGB32 image. LoadPicture finds the format by extension and
// Decode sends the file on: bitmaps and icons are checked first and then read by Qt, JPEG goes to
// its own reader, and metafiles are drawn elsewhere and come back as bare pixels. Whichever way it
// came, LoadPicture then refuses an empty image and lays a transparent one over white.
QImage ReadWithQt(const std::string& bytes, const char* format, const char* invalidMessage) {
  // fromRawData copies nothing, so bytes must outlive the buffer and the reader.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  // Keeps Qt to the named format; otherwise the content could pick another decoder than the one
  // the caller prepared the bytes for.
  reader.setDecideFormatFromContent(false);
  const QSize claimed = reader.size();
  // size() is asked before read() so that an excessive claim is refused before the pixels are
  // allocated. The validity test also keeps a negative side from turning into a huge unsigned
  // number.
  if (claimed.isValid()) CheckPictureSize(std::uint64_t(claimed.width()), std::uint64_t(claimed.height()));
  QImage image = reader.read();
  if (image.isNull()) throw Error(invalidMessage);
  image.detach();  // the reader may share the buffer's bytes
  return image;
}

// The helper's checked pixels as the picture; the pixels are opaque whatever the helper wrote.
QImage FromHelper(const DrawnMetafile& drawn) {
  QImage image(int(drawn.width), int(drawn.height), QImage::Format_RGB32);
  if (image.isNull()) throw Error("Metafile is not valid");
  // The source rows lie without gaps, 4 bytes a pixel: at width 3 a row takes 12 bytes and row 2
  // starts at byte 24.
  const std::size_t rowBytes = std::size_t(drawn.width) * 4;
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::memcpy(row, drawn.Pixels() + std::size_t(y) * rowBytes, rowBytes);
    for (std::uint32_t x = 0; x < drawn.width; ++x) row[x] |= 0xFF000000u;
  }
  return image;
}

QImage Decode(PictureFormat format, const std::string& path, WorkProgress* progress) {
  switch (format) {
    case PictureFormat::Bmp:
      return ReadWithQt(PrepareBitmap(ReadWholeFile(path, kMaxPictureFileBytes)), "BMP", "Bitmap image is not valid");
    case PictureFormat::Icon: {
      const std::string icon = ReadWholeFile(path, kMaxPictureFileBytes);
      CheckIcon(icon);
      return ReadWithQt(icon, "ICO", "Icon image is not valid");
    }
    case PictureFormat::Jpeg:
      return ReadJpeg(ReadWholeFile(path, kMaxPictureFileBytes));
    case PictureFormat::Emf:
    case PictureFormat::Wmf: {
      // The open file is handed over instead of its contents, and only this branch passes progress
      // on.
      const ReadOnlyFile file(path);
      const MetafileKind metafile = format == PictureFormat::Emf ? MetafileKind::Enhanced : MetafileKind::Windows;
      return FromHelper(DrawMetafileContained(metafile, file, progress));
    }
    default:
      break;
  }
  // A format without a case is a mistake in the program, not in the file, hence logic_error.
  throw std::logic_error("no reader for " + std::string(PictureFormatOf(format).Name));
}

}  // namespace

QImage LoadPicture(const std::string& path, WorkProgress* progress) {
  const std::string extension(NameExtension(path));
  const PictureFormatRow* row = PictureFormatOfExtension(extension);
  // A known format that is not offered for opening a diagram gets the same error as an unknown
  // extension.
  if (!row || !Serves(*row, PictureUse::OpenDiagram))
    throw Error("Unknown picture file extension (." + extension + ")");
  const QImage image = Decode(row->Format, path, progress);
  // Every reader above fails rather than return an empty picture; this keeps it so.
  if (image.width() < 1 || image.height() < 1) throw Error("Picture is not valid");
  // An icon keeps its transparent parts white, as it would show on the cleared picture.
  if (image.hasAlphaChannel()) {
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so it has let go of the image
    // before the return.
    QPainter(&opaque).drawImage(0, 0, image);
    return opaque;
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage LoadPicture(const QString& fileName, WorkProgress* progress) {
  return LoadPicture(QFile::encodeName(fileName).toStdString(), progress);
}

}  // namespace veltrana
