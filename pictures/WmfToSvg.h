// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Windows metafiles turned into SVG by libwmf's SVG device. The library's headers define names
// (U8, U16, ...) that clash with the toolkit's, so its source includes no toolkit header.
#include <string>

#include "pictures/MetafileFonts.h"

namespace veltrana {

// The SVG text of the metafile's bytes, drawn with the fonts in fontFolder; "Metafile fonts are not
// installed (fonts-urw-base35)" when they are missing there, "Metafile is not valid" when libwmf
// cannot read the bytes.
std::string WmfToSvg(const std::string& contents, const std::string& fontFolder = kMetafileFontFolder);

}  // namespace veltrana
