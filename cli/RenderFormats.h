// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What render writes, chosen by the output name among the formats written (core/PictureFormats.h):
// a raster format of the picture's exact pixels or, a PNG with --scale N from 2 to 8, rendered N
// times larger from the vector drawing, or that drawing itself in a vector format (SVG, on a PDF
// page); --format names the kind whatever the name. Anything else is a usage error.
#include <optional>
#include <string>

#include "core/NumberTypes.h"
#include "engine/DiagramExport.h"
#include "engine/Parameters.h"

namespace veltrana::cli {

struct RenderFormat {
  PictureFormat Format = PictureFormat::Bmp;
  int Scale = 1;
  // Drawn as vectors (a vector format, and PNG above scale 1) rather than into the picture's pixels.
  bool FromDrawing() const { return PictureFormatOf(Format).Kind == PictureKind::Vector || Scale > 1; }
};


// The format from --format when given, else from OUT's extension. UsageError for an unknown
// format, "-" without --format, a scale outside 1 to 8 or a scale with another format than PNG.
RenderFormat ChooseRenderFormat(const std::string& out, const std::optional<std::string>& format,
                                const std::optional<std::string>& scale);

// What picture writes: the raster format written that OUT's extension names, in any case; a bitmap
// for "-". UsageError for any other name.
PictureFormat ChoosePictureFormat(const std::string& out);

// Writes the diagram's vector drawing as the format asks: in its vector format or a PNG rendered from it.
void WriteDrawing(const RenderFormat& format, const std::string& svg, const std::string& out);

}  // namespace veltrana::cli
