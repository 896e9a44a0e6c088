// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/RenderFormats.h"

#include <algorithm>
#include <cctype>

#include "cli/Commands.h"
#include "core/MessageText.h"
#include "engine/DiagramSvg.h"
#include "engine/DrawingPdf.h"

namespace veltrana::cli {

namespace {
constexpr int kMaxScale = 8;
}  // namespace

std::string LowerCaseExtension(const std::string& name) {
  const auto dot = name.find_last_of("./");
  if (dot == std::string::npos || name[dot] != '.') return {};
  std::string ext = name.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

RenderFormat ChooseRenderFormat(const std::string& out, const std::optional<std::string>& format,
                                const std::optional<std::string>& scale) {
  RenderFormat f;
  const std::string ext = format ? *format : LowerCaseExtension(out);
  const std::string option = format ? "--format" : "-o";
  if (ext == "bmp")
    f.Format = PictureFormat::Bmp;
  else if (ext == "png")
    f.Format = PictureFormat::Png;
  else if (ext == "svg")
    f.Format = PictureFormat::Svg;
  else if (ext == "pdf")
    f.Format = PictureFormat::Pdf;
  else if (format)
    throw UsageError("--format: expected bmp, png, svg or pdf, not " + QuotedForMessage(*format));
  else if (out == "-")
    throw UsageError("-o -: give the kind of picture with --format bmp, png, svg or pdf");
  else
    throw UsageError("-o: the name must end in .bmp, .png, .svg or .pdf");
  if (scale) {
    if (f.Format != PictureFormat::Png) throw UsageError("--scale: only for a PNG picture");
    if (scale->size() != 1 || (*scale)[0] < '1' || (*scale)[0] > '0' + kMaxScale)
      throw UsageError("--scale: expected a whole number from 1 to " + std::to_string(kMaxScale));
    f.Scale = (*scale)[0] - '0';
  }
  return f;
}

void WriteDrawing(const RenderFormat& format, const std::string& svg, const std::string& out) {
  if (format.Format == PictureFormat::Svg)
    SaveDocument(svg, out);
  else if (format.Format == PictureFormat::Pdf)
    SaveDocument(DrawingAsPdf(svg).toStdString(), out);
  else
    SavePixels(RenderDrawing(svg, format.Scale), PictureFormat::Png, out);
}

}  // namespace veltrana::cli
