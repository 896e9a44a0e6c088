// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What render writes, chosen by the output name: a bitmap (.bmp), a PNG (.png) of the picture's
// exact pixels or, with --scale N from 2 to 8, rendered N times larger from the vector drawing, or
// that drawing itself as SVG (.svg) or on a PDF page (.pdf); --format names the kind whatever the
// name. Anything else is a usage error.
#include <optional>
#include <string>

#include "core/NumberTypes.h"
#include "engine/DiagramExport.h"
#include "engine/Parameters.h"

namespace veltrana::cli {

struct RenderFormat {
  PictureFormat Format = PictureFormat::Bmp;
  int Scale = 1;
  // Drawn as vectors (SVG, PDF, and PNG above scale 1) rather than into the picture's pixels.
  bool FromDrawing() const { return Format == PictureFormat::Svg || Format == PictureFormat::Pdf || Scale > 1; }
};

// The name's extension in lower case ("" when it has none); render and picture choose by it.
std::string LowerCaseExtension(const std::string& name);

// The format from --format when given, else from OUT's extension. UsageError for an unknown
// format, "-" without --format, a scale outside 1 to 8 or a scale with another format than PNG.
RenderFormat ChooseRenderFormat(const std::string& out, const std::optional<std::string>& format,
                                const std::optional<std::string>& scale);

// Writes the diagram's vector drawing as the format asks: the SVG itself or a PNG rendered from it.
void WriteDrawing(const RenderFormat& format, const std::string& svg, const std::string& out);

}  // namespace veltrana::cli
