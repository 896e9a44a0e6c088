// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The save routine (core/SaveFile.h) as a QIODevice, for the toolkit's encoders (QImage::save and
// the like) to stream into. The encoders cannot take an exception, so a failed write is kept and
// thrown by Commit() instead.
#include <QIODevice>
#include <exception>
#include <string>

#include "core/SaveFile.h"

namespace veltrana {

class SaveFileDevice : public QIODevice {
 public:
  // Opens the target as SaveFile does (and throws as it does); open for writing on return.
  explicit SaveFileDevice(const std::string& fileName);

  bool isSequential() const override { return true; }
  // Throws the first failed write's error, if there was one.
  void ThrowFailure() const;
  // ThrowFailure(), then completes the file as SaveFile::Commit() does.
  void Commit();

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  SaveFile file_;
  std::exception_ptr failure_;
};

}  // namespace veltrana
