// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A converter's SVG rebuilt from the parts a metafile's drawing needs, before anything draws it:
// only drawing elements and their attributes pass; a reference passes only to a part of the same
// drawing or to a picture held in it (data:), so that no file or address is ever opened; texts are
// put back from the metafile through the restorer and written as text. Runs in the helper only.
#include <QByteArray>
#include <string>

#include "pictures/MetafileText.h"

namespace veltrana {

// The rebuilt document; "Metafile is not valid" when the converter's text is not well-formed.
// Polylines are never filled: a metafile's polyline is a line, whatever SVG's default fill says.
QByteArray SafeSvg(const std::string& svg, TextRestorer& texts);

}  // namespace veltrana
