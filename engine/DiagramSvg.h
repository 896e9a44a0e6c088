// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The diagram as vector graphics: the pipeline run once more into an SVG surface of the picture's
// size, from the same page, parameters and sample file as the picture.
#include <string>

#include "core/NumberTypes.h"
#include <optional>

#include "engine/DiagramCurve.h"
#include "engine/DiagramView.h"
#include "engine/Parameters.h"
#include "plot/SvgSurface.h"

namespace veltrana {

std::string DrawDiagramSvg(int width, int height, Page page, const WorkingParameters& p, const std::string& file,
                           const TextMeasure& measure, const CurveDiagram& diagram = {},
                           const std::optional<ViewRanges>& view = std::nullopt);

// The same diagram for a device finer than the picture (a scaled screen, a printer): its curves
// between the picture's pixels where the samples lie, its labels last on their backgrounds
// (DeviceSvgSurface). Not the picture's pixels: for showing and printing, never for saving.
std::string DrawDiagramForDevice(int width, int height, Page page, const WorkingParameters& p,
                                 const std::string& file, const TextMeasure& measure, const CurveDiagram& diagram = {},
                                 const std::optional<ViewRanges>& view = std::nullopt);

}  // namespace veltrana
