#include "app/PictureLoader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <cerrno>
#include <cstdio>
#include <string>

#include "app/EmfToSvg.h"
#include "core/Errors.h"
#include "app/JpegReader.h"
#include "app/WmfToSvg.h"
#include "engine/PictureSize.h"

namespace veltrana {

namespace {

// A metafile with no size of its own gets the size of the diagram picture; one larger than this
// is scaled down to it, so that a bogus header cannot ask for gigabytes.
constexpr int kLargestSide = 8192;

// Reads the whole file, with the program's input/output errors.
std::string ReadAll(const QString& fileName) {
  std::FILE* file = std::fopen(QFile::encodeName(fileName).constData(), "rb");
  if (!file) ThrowOsError(errno);
  std::string bytes;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  const bool failed = std::ferror(file);
  const int err = errno;
  std::fclose(file);
  if (failed) ThrowOsError(err);
  return bytes;
}

// Fails the same way as ReadAll when the file is not there or not readable, before a Qt reader
// hides the reason behind "not valid".
void CheckReadable(const QString& fileName) {
  std::FILE* file = std::fopen(QFile::encodeName(fileName).constData(), "rb");
  if (!file) ThrowOsError(errno);
  std::fclose(file);
}

QImage ReadWithQt(const QString& fileName, const char* format, const char* invalidMessage) {
  CheckReadable(fileName);
  QImageReader reader(fileName, format);
  reader.setDecideFormatFromContent(false);
  const QImage image = reader.read();
  if (image.isNull()) throw Error(invalidMessage);
  return image;
}

QImage RenderSvg(const std::string& svg) {
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  if (!renderer.isValid()) throw Error("Metafile is not valid");
  QSize size = renderer.defaultSize();
  if (size.isEmpty()) size = QSize(kPictureWidth, kPictureHeight);
  if (size.width() > kLargestSide || size.height() > kLargestSide)
    size.scale(kLargestSide, kLargestSide, Qt::KeepAspectRatio);
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

}  // namespace

QImage LoadPicture(const QString& fileName) {
  const QString extension = QFileInfo(fileName).suffix();
  const QString kind = extension.toLower();
  QImage image;
  if (kind == QLatin1String("bmp"))
    image = ReadWithQt(fileName, "BMP", "Bitmap image is not valid");
  else if (kind == QLatin1String("ico"))
    image = ReadWithQt(fileName, "ICO", "Icon image is not valid");
  else if (kind == QLatin1String("jpg") || kind == QLatin1String("jpeg"))
    image = ReadJpeg(fileName);
  else if (kind == QLatin1String("emf"))
    image = RenderSvg(EmfToSvg(ReadAll(fileName)));
  else if (kind == QLatin1String("wmf"))
    image = RenderSvg(WmfToSvg(ReadAll(fileName)));
  else
    throw Error("Unknown picture file extension (." + extension.toStdString() + ")");
  // An icon keeps its transparent parts white, as it would show on the cleared picture.
  if (image.hasAlphaChannel()) {
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, image);
    return opaque;
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace veltrana
