// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-metafile emf|wmf [FONT-FOLDER]: the metafile converters and the drawing of their
// output, run apart from the program, which reads the pixels this writes (see MetafileHelper.h).
// The program gives no font folder, so libwmf uses the installed one.
#include <unistd.h>

#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "core/Errors.h"
#include "pictures/MetafileDrawing.h"
#include "pictures/MetafileHelper.h"
#include "pictures/PixelMessage.h"

namespace {

using namespace veltrana;
namespace helper = veltrana::metafile_helper;

std::string ReadInput() {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(0, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowOsError(errno);
    if (n == 0) return bytes;
    if (bytes.size() + std::size_t(n) > helper::kMaxInputBytes) throw Error("Metafile is not valid");
    bytes.append(buffer, std::size_t(n));
  }
}

bool WriteAll(const char* p, std::size_t left) {
  while (left > 0) {
    const ssize_t n = ::write(1, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= std::size_t(n);
  }
  return true;
}
bool WriteAll(const std::string& text) { return WriteAll(text.data(), text.size()); }

// Only the toolkit's fatal messages would matter, and standard error goes nowhere anyway.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (std::strcmp(argv[1], "emf") != 0 && std::strcmp(argv[1], "wmf") != 0)) {
    std::fputs("usage: veltrana-metafile emf|wmf [FONT-FOLDER] < METAFILE > PIXELS\n", stderr);
    return 2;
  }
  const std::string fonts = argc == 3 ? argv[2] : kMetafileFontFolder;
  const MetafileKind kind = std::strcmp(argv[1], "emf") == 0 ? MetafileKind::Enhanced : MetafileKind::Windows;
  // Text is drawn with the toolkit's fonts, which need an application object; there is no display.
  qInstallMessageHandler(Quiet);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int toolkitArgc = 1;
  QGuiApplication application(toolkitArgc, argv);
  QImage picture;
  try {
    picture = DrawMetafile(kind, ReadInput(), fonts);
  } catch (const Error& e) {
    std::string message = e.what();
    message.resize(std::min(message.size(), helper::kMaxMessageBytes));
    WriteAll(message);
    return helper::kRefused;
  } catch (const std::exception&) {
    return 3;  // out of memory and the like: the program reports the metafile as not valid
  }
  if (!WriteAll(PixelHeader(std::uint32_t(picture.width()), std::uint32_t(picture.height())))) return 3;
  // Format_RGB32 rows are whole 32-bit pixels with no padding.
  for (int y = 0; y < picture.height(); ++y)
    if (!WriteAll(reinterpret_cast<const char*>(picture.constScanLine(y)), std::size_t(picture.width()) * 4))
      return 3;
  return helper::kDrawn;
}
