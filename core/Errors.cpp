// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/Errors.h"

#include <cerrno>

namespace veltrana {

void ThrowOsError(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      throw FileNotFound(err);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      throw FileAccessDenied(err);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // the file size limit: to the user the disk is as full
      throw DiskFull(err);
    case EPIPE:
      throw BrokenPipe();
    default:
      throw OtherIoError(err);
  }
}

}  // namespace veltrana
