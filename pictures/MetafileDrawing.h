// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A metafile drawn into pixels: its records checked, its texts taken out, converted to SVG,
// rebuilt as a safe drawing (SafeSvg.h) and drawn. Only the helper process (and the metafile
// fuzzer) run this: the converters are not trusted with the program's own memory and time.
#include <QImage>
#include <QSize>
#include <string>

#include "pictures/MetafileFonts.h"
#include "pictures/MetafileHelper.h"

namespace veltrana {

// The metafile's own size (the diagram picture's when it gives none), scaled down to fit the side
// and pixel limits (PictureLimits.h), never below 1 x 1.
QSize MetafileSize(QSize size);

// The drawing on white, Format_RGB32, of MetafileSize. Throws "Metafile is not valid" for a
// metafile the converter cannot read, and the fonts' message (MetafileFonts.h) for a Windows
// metafile when its fonts are missing. Needs an application object for drawing text.
QImage DrawMetafile(MetafileKind kind, const std::string& bytes, const std::string& fontFolder = kMetafileFontFolder);

}  // namespace veltrana
