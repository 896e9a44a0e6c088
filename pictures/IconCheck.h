// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Icon files checked before Qt's reader sees them. An icon may hold PNG pictures, whose own header
// claims their size; the PNG library that decodes them prints its complaints on the terminal.
#include <string>

namespace veltrana {

// Throws RefusedError (CheckPictureSize's message) when a PNG picture in the icon claims more than
// the pixel limit, and "Icon image is not valid" when one claims no pixels or any of its chunks
// does not match its checksum, so that the PNG library never meets either.
void CheckIcon(const std::string& file);

}  // namespace veltrana
