// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/Pipeline.h"

#include "engine/AreaRequest.h"
#include "engine/DiagramCurves.h"
#include "engine/DiagramData.h"
#include "plot/CoordinateSystems.h"
#include "core/RecordFile.h"
#include "plot/CurveLegend.h"
#include "plot/CurvePlot.h"
#include "plot/LevelRegionPlot.h"
#include "plot/Mapping.h"
#include "plot/SectionPlots.h"
#include "plot/SurfacePlot.h"
#include "samplefile/SampleHeader.h"

namespace veltrana {

namespace {

// The casts keep the low 16 bits, so the coordinates have to lie within 0 to 65535.
Pane MakePane(int left, int top, int right, int bottom) {
  return Pane{static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
              static_cast<std::uint16_t>(right), static_cast<std::uint16_t>(bottom)};
}

}  // namespace

Panes ComputePanes(int width, int height) {
  // Seven columns and two rows of cells: the surface takes three by two, each section two by one.
  const int w = (width - 10) / 7, h = (height - 10) / 2;
  // For 640 x 480 a cell is 90 x 235: the surface pane is 270 x 470, panes 3 and 4 span 270 to 450
  // and 450 to 630 in the upper row, and pane 5 lies under pane 3. The cells under pane 4 stay
  // empty, as does the strip the division leaves at the right and bottom. panes[0] is not set.
  Panes panes;
  panes[1] = MakePane(0, 0, width, height);
  panes[2] = MakePane(0, 0, 3 * w, 2 * h);
  panes[3] = MakePane(3 * w, 0, 5 * w, h);
  panes[4] = MakePane(5 * w, 0, 7 * w, h);
  panes[5] = MakePane(3 * w, h, 5 * w, 2 * h);
  return panes;
}

void DrawCoordinateSystem(Surface& s, Page page, const WorkingParameters& p) {
  ClearImage(s);
  const Panes& panes = p.ThePanes;
  if (page == Page::XY) {
    DrawAxes2D(s, panes[1], p.AxisX, p.AxisY, clBlack);
    return;
  }
  // AllSections takes precedence over ViewMode. The pane and axis pairs here and in the switch
  // have to match those in PlotSampleFile, or the plots would lie over axes of other variables.
  if (p.AllSections) {
    DrawAxes3D(s, panes[2], p.AxisX, p.AxisY, p.AxisZ, clBlack);
    DrawAxes2D(s, panes[3], p.AxisX, p.AxisZ, clBlack);
    DrawAxes2D(s, panes[4], p.AxisY, p.AxisZ, clBlack);
    DrawAxes2D(s, panes[5], p.AxisX, p.AxisY, clBlack);
    return;
  }
  switch (p.ViewMode) {
    case 1: DrawAxes3D(s, panes[1], p.AxisX, p.AxisY, p.AxisZ, clBlack); break;
    case 2: DrawAxes2D(s, panes[1], p.AxisY, p.AxisZ, clBlack); break;
    case 3: DrawAxes2D(s, panes[1], p.AxisX, p.AxisZ, clBlack); break;
    case 4: DrawAxes2D(s, panes[1], p.AxisX, p.AxisY, clBlack); break;
    // A view outside 1 to 4 leaves the cleared picture without axes; PlotSampleFile likewise draws
    // nothing for it.
    default: break;
  }
}

void PlotSampleFile(Surface& s, Page page, const std::string& fileName, const WorkingParameters& p,
                    const CurveDiagram& diagram) {
  const Panes& panes = p.ThePanes;
  if (page == Page::XY) {
    const OneVariableHeader h =
        PlotCurves(s, panes[1], fileName, p.AxisX, p.AxisY, p.LinkPoints, CurveColoursOf(diagram));
    if (!diagram.Data.empty())
      DrawDiagramData(s, panes[1], ComputeMapping2D(panes[1], p.AxisX, p.AxisY, AxisMargin), p.AxisX, p.AxisY,
                      diagram);
    // The curve count comes from the header of the file just plotted, so the legend has to follow
    // PlotCurves; being last, it also lies over the curves and points.
    DrawDiagramLegend(s, panes[1], h.CurveCount, diagram);
    return;
  }
  if (p.AllSections) {
    PlotSurface(s, panes[2], fileName, p.AxisX, p.AxisY, p.AxisZ, clRed);
    // A section at a fixed Y runs along X, so it takes AxisX and belongs in pane 3, whose axes are
    // X and Z; the section at a fixed X in pane 4 is its counterpart along Y.
    PlotSectionAtY(s, panes[3], fileName, p.AxisX, p.AxisZ, p.SectionY, clRed);
    PlotSectionAtX(s, panes[4], fileName, p.AxisY, p.AxisZ, p.SectionX, clRed);
    PlotLevelRegion(s, panes[5], fileName, p.AxisX, p.AxisY, p.SectionZ, clSilver);
    return;
  }
  switch (p.ViewMode) {
    case 1: PlotSurface(s, panes[1], fileName, p.AxisX, p.AxisY, p.AxisZ, clRed); break;
    case 2: PlotSectionAtX(s, panes[1], fileName, p.AxisY, p.AxisZ, p.SectionX, clRed); break;
    case 3: PlotSectionAtY(s, panes[1], fileName, p.AxisX, p.AxisZ, p.SectionY, clRed); break;
    case 4: PlotLevelRegion(s, panes[1], fileName, p.AxisX, p.AxisY, p.SectionZ, clSilver); break;
    default: break;
  }
}

void RenderDiagram(Surface& s, Page page, const std::string& fileName, const WorkingParameters& p,
                   const CurveDiagram& diagram) {
  if (page == Page::XY) {
    // DrawCoordinateSystem and PlotSampleFile of page XY, with the pane's mapping built once for
    // the axes and the curves. The area goes under the axes and the curves, which are drawn over
    // it as ever.
    ClearImage(s);
    // The shading is drawn after the clearing, which would wipe it out, and before the axes, which
    // it would otherwise cover. Other pages ignore it.
    if (p.Shading) FillArea(s, p, p.AxisX, p.AxisY);
    const Mapping2D m = ComputeMapping2D(p.ThePanes[1], p.AxisX, p.AxisY, AxisMargin);
    DrawAxes2D(s, p.ThePanes[1], m, p.AxisX, p.AxisY, clBlack);
    const OneVariableHeader h = PlotCurves(s, m, fileName, p.AxisX, p.AxisY, p.LinkPoints, CurveColoursOf(diagram));
    DrawDiagramData(s, p.ThePanes[1], m, p.AxisX, p.AxisY, diagram);
    DrawDiagramLegend(s, p.ThePanes[1], h.CurveCount, diagram);
    return;
  }
  // The coordinate system comes first because drawing it clears the picture; the other order would
  // erase the plot.
  DrawCoordinateSystem(s, page, p);
  PlotSampleFile(s, page, fileName, p, diagram);
}

}  // namespace veltrana
