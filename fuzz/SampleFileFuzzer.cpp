// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary bytes as a sample file, drawn by every plot routine of both pages: the curves, the
// surface, both sections and the level region, each view alone and all sections together. The
// program's own errors (a refused header, a short file, a division by zero) are expected; anything
// else, a crash, a hang or a sanitizer report, is a finding.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/Errors.h"
#include "engine/Parameters.h"
#include "core/PictureSize.h"
#include "engine/Pipeline.h"
#include "plot/Mapping.h"
#include "plot/RasterSurface.h"

namespace {

using namespace veltrana;

std::filesystem::path& Directory() {
  static std::filesystem::path dir;
  return dir;
}

std::string& SamplePath() {
  static std::string path;
  return path;
}

void RemoveDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(Directory(), ignored);
}

void WriteInput(const std::uint8_t* data, std::size_t size) {
  const int fd = ::open(SamplePath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) std::abort();
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  ::close(fd);
}

// The coordinate systems do not depend on the file, so the plots go onto whatever the previous
// inputs left in the picture.
void Plot(RasterSurface& s, Page page, const WorkingParameters& p) {
  try {
    PlotSampleFile(s, page, SamplePath(), p);
  } catch (const Error&) {
    // a refusal or an arithmetic error of the file's own values
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "veltrana-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  Directory() = pattern;
  SamplePath() = (Directory() / "sample.rlt").string();
  std::atexit(RemoveDirectory);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static RasterSurface surface(kPictureWidth, kPictureHeight);
  static const WorkingParameters started = StartedParameters();
  WriteInput(data, size);
  SetupCanvas(surface);

  Plot(surface, Page::XY, started);
  WorkingParameters p = started;
  for (const std::uint8_t view : {1, 2, 3, 4}) {
    p.ViewMode = view;
    Plot(surface, Page::XYZ, p);
  }
  p.AllSections = true;
  Plot(surface, Page::XYZ, p);
  return 0;
}
