// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Metafiles drawn by the helper process veltrana-metafile, found beside the running program (the
// build tree) or in libexec/veltrana beside its bin folder (installed). The program receives
// pixels, never the converters' markup.
#include <string>

#include "core/ReadFile.h"
#include "core/WorkProgress.h"
#include "pictures/MetafileHelper.h"
#include "pictures/PixelMessage.h"

namespace veltrana {

// The helper's checked message: width x height pixels as PixelMessage.h lays them out.
struct DrawnMetafile {
  std::string message;
  std::uint32_t width = 0, height = 0;
  const unsigned char* Pixels() const {
    return reinterpret_cast<const unsigned char*>(message.data()) + kPixelHeaderBytes;
  }
};

// The open file drawn by the helper, which reads it through its descriptor, from the start.
// Throws the helper's own refusal ("Metafile is not valid", or a clearer message), "Metafile is not
// valid" when the helper crashes, reaches a limit or answers anything but a well-formed picture,
// RefusedError when the file is larger than the helper reads or the helper cannot be started, and
// WorkCancelled when progress (told of the wait, see RunContained) asks to stop.
DrawnMetafile DrawMetafileContained(MetafileKind kind, const ReadOnlyFile& file, WorkProgress* progress = nullptr);

// Where the helper is looked for; empty when it is in neither place.
std::string MetafileHelperPath();

}  // namespace veltrana
