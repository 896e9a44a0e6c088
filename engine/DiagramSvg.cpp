// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/DiagramSvg.h"

#include "engine/Pipeline.h"
#include "plot/DeviceSvgSurface.h"
#include "plot/Mapping.h"
#include "plot/SvgSurfaceMerge.h"

namespace veltrana {

// Runs the diagram's drawing once into an SVG surface and returns the finished document. Both
// functions take the same path: canvas, diagram, Finish on the wrapping surface, then the text
// from the inner one. They differ only in the wrapper, a merging one for the picture's pixels and
// one for finer devices.
std::string DrawDiagramSvg(int width, int height, Page page, const WorkingParameters& p, const std::string& file,
                           const TextMeasure& measure, const CurveDiagram& diagram,
                           const std::optional<ViewRanges>& view) {
  SvgSurface svg(width, height, measure);
  // Only what the picture's pixels can show: the document's size is bounded by the picture.
  MergingSurface surface(svg, measure);
  SetupCanvas(surface);
  RenderShownDiagram(surface, page, file, p, diagram, view);
  surface.Finish();
  return svg.Document();
}

std::string DrawDiagramForDevice(int width, int height, Page page, const WorkingParameters& p,
                                 const std::string& file, const TextMeasure& measure, const CurveDiagram& diagram,
                                 const std::optional<ViewRanges>& view) {
  SvgSurface svg(width, height, measure);
  DeviceSvgSurface surface(svg);
  SetupCanvas(surface);
  RenderShownDiagram(surface, page, file, p, diagram, view);
  // Labels go last here, so the document is read only after the wrapper has finished.
  surface.Finish();
  return svg.Document();
}

}  // namespace veltrana
