// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The fonts libwmf draws every Windows metafile with: the 13 standard Type 1 faces it maps by name.
// They belong to the installation, not to the picture, so their absence has its own message.
#include <string>

namespace veltrana {

// Where Debian's fonts-urw-base35 puts the faces and where libwmf looks for them.
inline constexpr const char* kMetafileFontFolder = "/usr/share/fonts/type1/urw-base35";

// Throws "Metafile fonts are not installed (fonts-urw-base35)" unless every face libwmf maps is a
// readable file in folder.
void CheckMetafileFonts(const std::string& folder);

}  // namespace veltrana
