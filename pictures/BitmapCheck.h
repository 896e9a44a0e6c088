// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Windows bitmap files checked before Qt's reader sees them. Qt's reader leaves the pixels of a
// cut-short file, and those a run-length-compressed bitmap skips, as whatever the memory held.
#include <string>

namespace veltrana {

// The bytes to hand to the bitmap reader: the file itself when its header is consistent with its
// length, or, for a run-length-compressed bitmap, the same picture as plain 8-bit rows (skipped
// pixels take palette entry 0). Throws RefusedError when the claimed size exceeds the picture
// limit and "Bitmap image is not valid" when the file is shorter than its pixel data or the
// compressed data ends early, and for compressions and depths no reader here knows.
std::string PrepareBitmap(const std::string& file);

}  // namespace veltrana
