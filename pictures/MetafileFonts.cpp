// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/MetafileFonts.h"

#include <unistd.h>

#include "core/Errors.h"

namespace veltrana {

namespace {

// libwmf's built-in map from the metafile's font names to these files.
constexpr const char* kFaces[] = {
    "NimbusMonoPS-Regular.t1", "NimbusMonoPS-Italic.t1", "NimbusMonoPS-Bold.t1", "NimbusMonoPS-BoldItalic.t1",
    "NimbusSans-Regular.t1",   "NimbusSans-Italic.t1",   "NimbusSans-Bold.t1",   "NimbusSans-BoldItalic.t1",
    "NimbusRoman-Regular.t1",  "NimbusRoman-Italic.t1",  "NimbusRoman-Bold.t1",  "NimbusRoman-BoldItalic.t1",
    "StandardSymbolsPS.t1",
};

}  // namespace

void CheckMetafileFonts(const std::string& folder) {
  for (const char* face : kFaces) {
    if (::access((folder + "/" + face).c_str(), R_OK) != 0)
      throw Error("Metafile fonts are not installed (fonts-urw-base35)");
  }
}

}  // namespace veltrana
