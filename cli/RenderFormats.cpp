// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/RenderFormats.h"

#include <algorithm>
#include <cctype>

#include "cli/Commands.h"
#include "engine/DiagramSvg.h"
#include "plot/QtTextMeasure.h"

namespace veltrana::cli {

namespace {

constexpr int kMaxScale = 8;

std::string LowerCaseExtension(const std::string& name) {
  const auto dot = name.find_last_of("./");
  if (dot == std::string::npos || name[dot] != '.') return {};
  std::string ext = name.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

}  // namespace

RenderFormat ChooseRenderFormat(const std::string& out, const std::optional<std::string>& scale) {
  RenderFormat f;
  const std::string ext = LowerCaseExtension(out);
  if (ext == "bmp")
    f.Format = PictureFormat::Bmp;
  else if (ext == "png")
    f.Format = PictureFormat::Png;
  else if (ext == "svg")
    f.Format = PictureFormat::Svg;
  else
    throw UsageError("-o: the name must end in .bmp, .png or .svg");
  if (scale) {
    if (f.Format != PictureFormat::Png) throw UsageError("--scale: only for a PNG picture");
    if (scale->size() != 1 || (*scale)[0] < '1' || (*scale)[0] > '0' + kMaxScale)
      throw UsageError("--scale: expected a whole number from 1 to " + std::to_string(kMaxScale));
    f.Scale = (*scale)[0] - '0';
  }
  return f;
}

void WriteFromDrawing(const RenderFormat& format, Page page, const std::string& file, const WorkingParameters& p,
                      int width, int height, const std::string& out) {
  const std::string svg = DrawDiagramSvg(width, height, page, p, file, MeasureTextWithQt);
  if (format.Format == PictureFormat::Svg)
    SaveDocument(svg, out);
  else
    SavePixels(RenderDrawing(svg, format.Scale), PictureFormat::Png, out);
}

}  // namespace veltrana::cli
