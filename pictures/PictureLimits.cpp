// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/PictureLimits.h"

#include <string>

#include "core/Errors.h"

namespace veltrana {

void CheckPictureSize(std::uint64_t width, std::uint64_t height, std::uint64_t limit) {
  // Both sides fit in 32 bits wherever they come from, so the product cannot wrap.
  const bool tooLarge = width > 0xFFFFFFFFu || height > 0xFFFFFFFFu || width * height > limit;
  if (tooLarge)
    throw RefusedError("Picture of " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels is too large (the limit is " + std::to_string(limit) + " pixels)");
}

}  // namespace veltrana
