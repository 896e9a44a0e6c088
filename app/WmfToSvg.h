#pragma once
// Windows metafiles turned into SVG by libwmf's SVG device. The library's headers define names
// (U8, U16, ...) that clash with the toolkit's, so its source includes no toolkit header.
#include <string>

namespace veltrana {

// The SVG text of the metafile's bytes; "Metafile is not valid" when libwmf cannot read them.
std::string WmfToSvg(const std::string& contents);

}  // namespace veltrana
