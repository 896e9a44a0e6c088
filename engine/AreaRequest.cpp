// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/AreaRequest.h"

#include <cstddef>

#include "engine/DiagramCurves.h"
#include "functions/ListFunctions.h"
#include "plot/CurvePlot.h"

namespace veltrana {

const char kAreaToleranceNotMet[] = "the X-Error was not met after 1000 subdivisions";

AreaResult RunArea(const WorkingParameters& p) {
  AreaResult r = IntegrateCurve(CurveAt(p.CurveIndex, p.CurveFormula), p.CurveCoefficients, p.SearchMin,
                                p.SearchMax, p.XError, kSubdivisionLimit);
  r.Value = Real6(r.Value);
  return r;
}

AreaShading ShadingOf(const WorkingParameters& p) {
  AreaShading s{p.CurveIndex, p.CurveFormula, p.CurveCoefficients, p.SearchMin, p.SearchMax, CurveColors[0]};
  const std::vector<DiagramCurve> curves = CurvesOfDiagram(p);
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const DiagramCurve& c = curves[i];
    const bool formula = p.CurveIndex == kCurveFormulaIndex;
    if (c.Derivative == 0 && c.Index == p.CurveIndex && c.C == p.CurveCoefficients &&
        (!formula || c.TypedFormula == p.CurveFormula)) {
      s.Colour = CurveColors[i];
      break;
    }
  }
  return s;
}

}  // namespace veltrana
