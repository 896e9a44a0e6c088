// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/RenderFormats.h"

#include "cli/Commands.h"
#include "core/PictureFormats.h"
#include "core/MessageText.h"
#include "engine/DiagramSvg.h"

namespace veltrana::cli {

namespace {
// Turns an output name and the --format and --scale texts into a checked picture format, and
// writes a finished SVG drawing in it. The two choosers find a format's row in the same way but
// demand different uses of it, Picture or Export, and answer with UsageError when it does not
// serve. WriteDrawing checks neither format nor scale, so it relies on a RenderFormat that
// ChooseRenderFormat has filled.
constexpr int kMaxScale = 8;
}  // namespace

PictureFormat ChoosePictureFormat(const std::string& out) {
  // Standard output takes what Save Diagram writes, the bitmap the diagram holds.
  if (out == "-") return PictureFormatsFor(PictureUse::SaveDiagram).front()->Format;
  const PictureFormatRow* row = PictureFormatOfName(out);
  // The null test comes first because Serves needs a row to look at.
  if (!row || !Serves(*row, PictureUse::Picture))
    throw UsageError("-o: the name must end in " + ExtensionsInWords(PictureUse::Picture, "or"));
  return row->Format;
}

RenderFormat ChooseRenderFormat(const std::string& out, const std::optional<std::string>& format,
                                const std::optional<std::string>& scale) {
  RenderFormat f;
  // A given --format decides alone: an unknown one is an error below and never falls back to the
  // extension.
  const PictureFormatRow* row = format ? PictureFormatNamed(*format) : PictureFormatOfName(out);
  if (!row || !Serves(*row, PictureUse::Export)) {
    if (format)
      throw UsageError("--format: expected " + FormatNamesInWords(PictureUse::Export, "", "or") + ", not " +
                       QuotedForMessage(*format));
    if (out == "-")
      throw UsageError("-o -: give the kind of picture with --format " +
                       FormatNamesInWords(PictureUse::Export, "", "or"));
    throw UsageError("-o: the name must end in " + ExtensionsInWords(PictureUse::Export, "or"));
  }
  f.Format = row->Format;
  if (scale) {
    if (f.Format != PictureFormat::Png) throw UsageError("--scale: only for a PNG picture");
    // Only one character is compared, so "08" and "1.5" fail by their length, and "4" gives 4.
    // This holds only while kMaxScale is a single digit.
    if (scale->size() != 1 || (*scale)[0] < '1' || (*scale)[0] > '0' + kMaxScale)
      throw UsageError("--scale: expected a whole number from 1 to " + std::to_string(kMaxScale));
    f.Scale = (*scale)[0] - '0';
  }
  return f;
}

void WriteDrawing(const RenderFormat& format, const std::string& svg, const std::string& out) {
  if (PictureFormatOf(format.Format).Kind == PictureKind::Vector)
    SaveDrawing(svg, format.Format, out);
  else
    SavePixels(RenderDrawing(svg, format.Scale), format.Format, out);
}

}  // namespace veltrana::cli
