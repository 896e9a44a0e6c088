// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary bytes as a picture file of one kind (PICTURE_KIND: bmp, ico or jpeg), opened as Open
// Diagram opens it: through the size checks and the readers. The program's own errors (not valid,
// too large) are expected; a crash, a hang or a sanitizer report here is a finding. Metafiles have
// fuzzers of their own (MetafileFuzzer.cpp), which draw in process as the helper does.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/Errors.h"
#include "pictures/PictureLoader.h"

namespace {

std::filesystem::path& Directory() {
  static std::filesystem::path dir;
  return dir;
}

QString& PicturePath() {
  static QString path;
  return path;
}

void RemoveDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(Directory(), ignored);
}

void WriteInput(const std::uint8_t* data, std::size_t size) {
  const int fd = ::open(PicturePath().toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) std::abort();
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  ::close(fd);
}

// The readers' warnings about bad files would drown the fuzzer's own report.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "veltrana-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  Directory() = pattern;
  PicturePath() = QString::fromStdString((Directory() / ("picture." PICTURE_KIND)).string());
  std::atexit(RemoveDirectory);
  // Qt's readers want an application object.
  qInstallMessageHandler(Quiet);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "picture_fuzzer";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteInput(data, size);
  try {
    const QImage picture = veltrana::LoadPicture(PicturePath());
    // A picture that loads is never empty and is drawable as the diagram's bitmap.
    if (picture.width() < 1 || picture.height() < 1 || picture.format() != QImage::Format_RGB32) std::abort();
  } catch (const veltrana::Error&) {
    // refused: not valid, too large
  }
  return 0;
}
