// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The diagram picture as vector graphics. The picture keeps what it was last drawn from; its SVG
// is that diagram drawn again as vectors, as long as drawing it again gives exactly the pixels the
// picture shows. A picture that was opened, was drawn only in part before an error, or whose
// sample file has changed since is given as its pixels instead.
#include <QImage>
#include <optional>
#include <string>

#include "core/NumberTypes.h"
#include "engine/DiagramCurve.h"
#include "engine/DiagramView.h"
#include "engine/Parameters.h"

namespace veltrana {

// What the pipeline drew the picture from.
struct DiagramSource {
  Page ThePage = Page::XY;
  WorkingParameters Params;
  std::string File;
  CurveDiagram Curves;  // the diagram of page XY: the legend's names
  std::optional<ViewRanges> View;  // the view of page XY it was drawn in, if not the dialog's axes
};

std::string PictureAsSvg(const QImage& picture, const std::optional<DiagramSource>& source);

// The source's vector drawing when drawing it again gives exactly the picture's pixels; nothing
// when it does not, or when the source cannot be drawn again.
std::optional<std::string> VectorDrawingOf(const QImage& picture, const std::optional<DiagramSource>& source);

// For a device finer than the picture (a scaled screen, paper): under the same condition, the
// source drawn with its curves where the samples lie and its labels over them (DrawDiagramForDevice).
std::optional<std::string> DeviceDrawingOf(const QImage& picture, const std::optional<DiagramSource>& source);
// DeviceDrawingOf, or the picture's pixels.
std::string PictureForDevice(const QImage& picture, const std::optional<DiagramSource>& source);

}  // namespace veltrana
