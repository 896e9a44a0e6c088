// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Metafiles converted to SVG by the helper process veltrana-metafile, found beside the running
// program (the build tree) or in libexec/veltrana beside its bin folder (installed).
#include <string>

#include "core/ReadFile.h"

namespace veltrana {

enum class MetafileKind { Enhanced, Windows };

// The SVG text of the open file. Throws the helper's own refusal ("Metafile is not valid", or a
// clearer message), "Metafile is not valid" when the helper crashes or reaches a limit, and
// RefusedError when the file is larger than the helper reads or the helper cannot be started.
// The helper reads the file through its descriptor, from the start.
std::string ConvertMetafile(MetafileKind kind, const ReadOnlyFile& file);

// Where the helper is looked for; empty when it is in neither place.
std::string MetafileHelperPath();

}  // namespace veltrana
