#include "engine/PictureSaver.h"

#include <QSaveFile>
#include <cerrno>

#include "core/Errors.h"

namespace veltrana {

namespace {
[[noreturn]] void Fail(int err) { ThrowOsError(err != 0 ? err : EIO); }
}  // namespace

void SavePicture(const QImage& picture, const QString& fileName, const char* format) {
  QSaveFile file(fileName);
  // Where no temporary can be made beside the file, write the file itself.
  file.setDirectWriteFallback(true);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) Fail(errno);
  errno = 0;
  if (!picture.save(&file, format)) {
    const int err = errno;
    file.cancelWriting();
    Fail(err);
  }
  errno = 0;
  if (!file.commit()) Fail(errno);
}

void SaveBitmap(const QImage& picture, const QString& fileName) { SavePicture(picture, fileName, "BMP"); }

}  // namespace veltrana
