// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// JPEG pictures decoded by libjpeg itself, into an RGB32 image.
#include <QImage>
#include <cstdint>
#include <string>

#include "pictures/PictureLimits.h"

namespace veltrana {

// The size the header claims is checked against maxPixels (CheckPictureSize's message) before
// anything of the picture's size is allocated. Throws "JPEG error #n" (libjpeg's message number)
// when the bytes are not a picture libjpeg can decode, and "JPEG image is not valid" for a
// progressive picture with more scans than its size allows (its cost stays well under a second).
QImage ReadJpeg(const std::string& bytes, std::uint64_t maxPixels = kMaxPicturePixels);

}  // namespace veltrana
