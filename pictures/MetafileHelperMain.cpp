// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-metafile emf|wmf [FONT-FOLDER]: the metafile converters, run apart from the program,
// which reads what this writes (see MetafileHelper.h). The program gives no font folder, so libwmf
// uses the installed one.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "core/Errors.h"
#include "pictures/EmfCheck.h"
#include "pictures/EmfToSvg.h"
#include "pictures/MetafileFonts.h"
#include "pictures/MetafileHelper.h"
#include "pictures/WmfToSvg.h"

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

bool WriteAll(const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(1, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= std::size_t(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (std::strcmp(argv[1], "emf") != 0 && std::strcmp(argv[1], "wmf") != 0)) {
    std::fputs("usage: veltrana-metafile emf|wmf [FONT-FOLDER] < METAFILE > SVG\n", stderr);
    return 2;
  }
  const std::string fonts = argc == 3 ? argv[2] : kMetafileFontFolder;
  const bool enhanced = std::strcmp(argv[1], "emf") == 0;
  std::string svg;
  try {
    const std::string bytes = ReadInput();
    if (enhanced) CheckEnhancedMetafile(bytes);
    svg = enhanced ? EmfToSvg(bytes) : WmfToSvg(bytes, fonts);
  } catch (const Error& e) {
    std::string message = e.what();
    message.resize(std::min(message.size(), helper::kMaxMessageBytes));
    WriteAll(message);
    return helper::kRefused;
  } catch (const std::exception&) {
    return 3;  // out of memory and the like: the program reports the metafile as not valid
  }
  return WriteAll(svg) ? helper::kConverted : 3;
}
