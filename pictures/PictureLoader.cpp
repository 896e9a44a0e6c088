// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/PictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <string>

#include "core/Errors.h"
#include "core/ReadFile.h"
#include "core/PictureSize.h"
#include "pictures/BitmapCheck.h"
#include "pictures/JpegReader.h"
#include "pictures/MetafileConverter.h"
#include "pictures/PictureLimits.h"

namespace veltrana {

namespace {

QImage ReadWithQt(const std::string& bytes, const char* format, const char* invalidMessage) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setDecideFormatFromContent(false);
  const QSize claimed = reader.size();
  if (claimed.isValid()) CheckPictureSize(std::uint64_t(claimed.width()), std::uint64_t(claimed.height()));
  QImage image = reader.read();
  if (image.isNull()) throw Error(invalidMessage);
  image.detach();  // the reader may share the buffer's bytes
  return image;
}

// The metafile's own size (the diagram picture's when it has none), scaled down to fit the side and
// pixel limits, never below 1 x 1.
QSize MetafileSize(QSize size) {
  if (size.isEmpty()) size = QSize(kPictureWidth, kPictureHeight);
  const double w = size.width(), h = size.height();
  const double scale =
      std::min({1.0, kMaxMetafileSide / w, kMaxMetafileSide / h, std::sqrt(double(kMaxPicturePixels) / w / h)});
  std::int64_t width = std::clamp<std::int64_t>(std::llround(w * scale), 1, kMaxMetafileSide);
  std::int64_t height = std::clamp<std::int64_t>(std::llround(h * scale), 1, kMaxMetafileSide);
  while (std::uint64_t(width * height) > kMaxPicturePixels) (width >= height ? width : height) -= 1;
  return QSize(int(width), int(height));
}

QImage RenderSvg(const std::string& svg) {
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  if (!renderer.isValid()) throw Error("Metafile is not valid");
  QImage image(MetafileSize(renderer.defaultSize()), QImage::Format_RGB32);
  if (image.isNull()) throw Error("Metafile is not valid");
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

QImage Decode(const QString& kind, const std::string& path) {
  if (kind == QLatin1String("bmp"))
    return ReadWithQt(PrepareBitmap(ReadWholeFile(path, kMaxPictureFileBytes)), "BMP", "Bitmap image is not valid");
  if (kind == QLatin1String("ico"))
    return ReadWithQt(ReadWholeFile(path, kMaxPictureFileBytes), "ICO", "Icon image is not valid");
  if (kind == QLatin1String("jpg") || kind == QLatin1String("jpeg"))
    return ReadJpeg(ReadWholeFile(path, kMaxPictureFileBytes));
  const ReadOnlyFile file(path);
  return RenderSvg(
      ConvertMetafile(kind == QLatin1String("emf") ? MetafileKind::Enhanced : MetafileKind::Windows, file));
}

}  // namespace

QImage LoadPicture(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  const QString kind = QString::fromLatin1(extension).toLower();
  static const QStringList kKinds{"bmp", "ico", "jpg", "jpeg", "emf", "wmf"};
  if (!kKinds.contains(kind)) throw Error("Unknown picture file extension (." + extension + ")");
  const QImage image = Decode(kind, path);
  // Every reader above fails rather than return an empty picture; this keeps it so.
  if (image.width() < 1 || image.height() < 1) throw Error("Picture is not valid");
  // An icon keeps its transparent parts white, as it would show on the cleared picture.
  if (image.hasAlphaChannel()) {
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, image);
    return opaque;
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage LoadPicture(const QString& fileName) { return LoadPicture(QFile::encodeName(fileName).toStdString()); }

}  // namespace veltrana
