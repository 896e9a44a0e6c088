// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/DiagramSvg.h"

#include "engine/Pipeline.h"
#include "plot/Mapping.h"

namespace veltrana {

std::string DrawDiagramSvg(int width, int height, Page page, const WorkingParameters& p, const std::string& file,
                           const TextMeasure& measure) {
  SvgSurface surface(width, height, measure);
  SetupCanvas(surface);
  RenderDiagram(surface, page, file, p);
  return surface.Document();
}

}  // namespace veltrana
