// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/PictureSaver.h"

#include <QFile>
#include <cerrno>

#include "core/Errors.h"
#include "engine/SaveFileDevice.h"

namespace veltrana {

void SavePicture(const QImage& picture, const std::string& fileName, const char* format) {
  if (picture.isNull()) throw OtherIoError(EIO);
  SaveFileDevice file(fileName);
  if (!picture.save(&file, format)) {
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
