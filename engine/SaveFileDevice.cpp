// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/SaveFileDevice.h"

namespace veltrana {

SaveFileDevice::SaveFileDevice(const std::string& fileName) : file_(fileName) { QIODevice::open(QIODevice::WriteOnly); }

qint64 SaveFileDevice::writeData(const char* data, qint64 size) {
  // After one failure nothing more is passed to the file, so failure_ keeps the first error.
  if (failure_) return -1;
  try {
    file_.Write(data, static_cast<std::size_t>(size));
  } catch (...) {
    failure_ = std::current_exception();
    return -1;
  }
  return size;
}

void SaveFileDevice::ThrowFailure() const {
  if (failure_) std::rethrow_exception(failure_);
}

void SaveFileDevice::Commit() {
  // Throwing here keeps a file with a lost write from being committed.
  ThrowFailure();
  file_.Commit();
}

}  // namespace veltrana
