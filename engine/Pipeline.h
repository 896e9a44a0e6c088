// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The diagram pipeline: the panes of the picture, the coordinate systems by page and view, and the
// plot of a sample file into them. Everything is taken from the parameters passed in.
#include <string>

#include "core/NumberTypes.h"
#include "engine/DiagramCurve.h"
#include "engine/Parameters.h"
#include "plot/Pane.h"
#include "plot/Surface.h"

namespace veltrana {

// The whole picture and the four panes of the all-sections view for a picture of width x height.
Panes ComputePanes(int width, int height);

// Clears the picture and draws the coordinate system or systems of the page and view.
void DrawCoordinateSystem(Surface& s, Page page, const WorkingParameters& p);

// Draws the sample file into the systems drawn by DrawCoordinateSystem for the same page and view.
// On page XY the legend names the file's curves as the diagram does (by number where it has none).
void PlotSampleFile(Surface& s, Page page, const std::string& fileName, const WorkingParameters& p,
                    const CurveDiagram& diagram = {});

// The diagram: the coordinate system and the sample file over it, as the main window and render
// draw it. The surface keeps its pen, brush and font from one diagram to the next.
void RenderDiagram(Surface& s, Page page, const std::string& fileName, const WorkingParameters& p,
                   const CurveDiagram& diagram = {});

}  // namespace veltrana
