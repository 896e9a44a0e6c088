// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary bytes as a metafile of one kind (METAFILE_KIND: emf or wmf), drawn in this process as
// the helper draws it: the record checks, the texts taken out, the converter, the rebuilt SVG and
// its drawing. The helper's own errors (not valid) are expected; a crash, a hang or a sanitizer
// report in this code is a finding.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Errors.h"
#include "pictures/MetafileDrawing.h"
#include "pictures/PictureLimits.h"

namespace {

// The toolkit's warnings about odd drawings would drown the fuzzer's own report.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Drawing text needs an application object; there is no display.
  qInstallMessageHandler(Quiet);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "metafile_fuzzer";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto kind = std::string(METAFILE_KIND) == "emf" ? veltrana::MetafileKind::Enhanced : veltrana::MetafileKind::Windows;
  try {
    const QImage picture = veltrana::DrawMetafile(kind, bytes);
    // What the helper would hand back: within the limits, never empty, opaque pixels.
    const std::uint64_t pixels = std::uint64_t(picture.width()) * std::uint64_t(picture.height());
    if (picture.width() < 1 || picture.height() < 1 || pixels > veltrana::kMaxPicturePixels ||
        picture.format() != QImage::Format_RGB32)
      std::abort();
  } catch (const veltrana::Error&) {
    // refused: not valid
  }
  return 0;
}
