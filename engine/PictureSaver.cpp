#include "engine/PictureSaver.h"

#include <QSaveFile>
#include <cerrno>

#include "core/Errors.h"

namespace veltrana {

namespace {
[[noreturn]] void Fail(int err) { ThrowOsError(err != 0 ? err : EIO); }
}  // namespace

void SaveBitmap(const QImage& picture, const QString& fileName) {
  QSaveFile file(fileName);
  // Where no temporary can be made beside the file, write the file itself.
  file.setDirectWriteFallback(true);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) Fail(errno);
  errno = 0;
  if (!picture.save(&file, "BMP")) {
    const int err = errno;
    file.cancelWriting();
    Fail(err);
  }
  errno = 0;
  if (!file.commit()) Fail(errno);
}

}  // namespace veltrana
