// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/PictureSaver.h"

#include <QFile>
#include <QImageWriter>
#include <cerrno>
#include <cstring>

#include "core/Errors.h"
#include "engine/SaveFileDevice.h"

namespace veltrana {

namespace {
// The encoder's quality 40 is zlib level 5. On a 4000 x 4000 photograph and a diagram drawn eight
// times its size the files come within 5% of ImageMagick's default ones, where the encoder's own
// default (level 6) spends twice the time for 3% less on the photograph.
constexpr int kPngQuality = 40;
}  // namespace

bool EncodeRaster(const QImage& picture, QIODevice& device, const char* format) {
  QImageWriter writer(&device, format);
  if (std::strcmp(format, "PNG") == 0) writer.setQuality(kPngQuality);
  return writer.write(picture);
}

void SavePicture(const QImage& picture, const std::string& fileName, const char* format) {
  if (picture.isNull()) throw OtherIoError(EIO);
  SaveFileDevice file(fileName);
  if (!EncodeRaster(picture, file, format)) {
    // A failed write says more than the encoder's bare "no".
    file.ThrowFailure();
    throw OtherIoError(EIO);
  }
  file.Commit();
}

void SaveBitmap(const QImage& picture, const QString& fileName) {
  SavePicture(picture, QFile::encodeName(fileName).toStdString(), "BMP");
}

}  // namespace veltrana
