// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Views of a curve diagram: the picture drawn with a pair of axis ranges of the user's own, by
// zooming and panning, in place of the dialog's axes. A view changes no parameter and no file.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NumberTypes.h"
#include "engine/DiagramCurve.h"
#include "engine/Parameters.h"
#include "plot/Mapping.h"
#include "plot/Surface.h"
#include "samplefile/SampleHeader.h"

namespace veltrana {

// The X and Y ranges a view draws (Min below Max); their Del is not read.
struct ViewRanges {
  AxisRange X, Y;
};

// The diagram of page XY in the view: the view's coordinate system (round ticks, axes at the
// edges when 0 is outside), the curves, the tick labels over them and the legend. Reads the file
// as the diagram does, and gives back the file's header that the legend read.
OneVariableHeader RenderDiagramView(Surface& s, const std::string& fileName, const WorkingParameters& p,
                                    const CurveDiagram& diagram, const ViewRanges& view);

// The picture as shown: the view on page XY when there is one (then its file's header), else the
// diagram as the dialog's axes draw it.
std::optional<OneVariableHeader> RenderShownDiagram(Surface& s, Page page, const std::string& fileName,
                                                    const WorkingParameters& p, const CurveDiagram& diagram,
                                                    const std::optional<ViewRanges>& view);

// How many of the file's sample positions lie in the view's X range.
std::int64_t SamplesInView(const OneVariableHeader& h, const ViewRanges& view);

// The parameters as the pointer reading and the sample density see a view: its ranges as axes.
WorkingParameters ParametersOfView(const WorkingParameters& p, const std::optional<ViewRanges>& view);

// A view zoomed by `factor` (above 1 closer) about the world point (u, v), which stays where it is.
ViewRanges ZoomedView(const ViewRanges& view, Extended factor, Extended u, Extended v);
// A view moved by du and dv world units.
ViewRanges PannedView(const ViewRanges& view, Extended du, Extended dv);
// Whether [min, max] can be a view's range: finite, wider than a billionth of its distance from 0
// (or of 1) and narrower than 1e12, so that a Real6 tells its pixels apart.
bool UsableViewRange(Extended min, Extended max);
// The view of the world rectangle between two corners; an axis too narrow to draw keeps the old
// view's range.
ViewRanges ViewBetween(const ViewRanges& old, Extended u0, Extended v0, Extended u1, Extended v1);

// The gestures on the picture, in its pixels, with the view drawn in `pane`.
// The mapping the view is drawn with.
Mapping2D MappingOfView(const Pane& pane, const ViewRanges& view);
// Zoomed by `factor` about the world point under pixel (px, py).
ViewRanges ZoomedAboutPixel(const ViewRanges& view, const Pane& pane, Extended factor, Extended px, Extended py);
// Moved so that the world follows a drag by (dx, dy) pixels: a drag to the right shows what lies
// further left.
ViewRanges PannedByPixels(const ViewRanges& view, const Pane& pane, Extended dx, Extended dy);
// The view of the rectangle drawn between two pixels; nothing when it is narrower or lower than
// kSmallestZoomRectangle pixels (a shaky click, not a rectangle).
constexpr int kSmallestZoomRectangle = 3;
std::optional<ViewRanges> ViewOfPixelRectangle(const ViewRanges& view, const Pane& pane, PixelPoint from,
                                               PixelPoint to);

}  // namespace veltrana
