// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Enhanced metafiles turned into SVG by libemf2svg, to be rendered like any other SVG.
#include <string>

namespace veltrana {

// The SVG text of the metafile's bytes; "Metafile is not valid" when it cannot be converted.
std::string EmfToSvg(const std::string& contents);

}  // namespace veltrana
