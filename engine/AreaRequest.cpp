// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/AreaRequest.h"

#include <charconv>
#include <cstddef>

#include "engine/DiagramCurves.h"
#include "plot/AreaFill.h"
#include "functions/ListFunctions.h"
#include "plot/CurvePlot.h"

namespace veltrana {

namespace {
// A number in a message, in the C locale's form: an estimate to 3 digits, a place to 12.
std::string Number(Extended v, int digits) {
  // to_chars writes no terminating zero, so the string's length comes from the end pointer it
  // returns. With 3 digits, 0.00123456 becomes "0.00123".
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, v, std::chars_format::general, digits).ptr);
}
}  // namespace

std::string AreaShortfallText(const AreaResult& r) {
  switch (r.Stop) {
    case AreaStop::Met:
      return std::string();
    case AreaStop::Precision:
      return "the X-Error is below what Real6 values allow for this area, about " + Number(r.Floor, 3);
    case AreaStop::Indivisible:
      return "the X-Error was not met: the piece at X = " + Number(r.StopAt, 12) + " cannot be halved any more";
    case AreaStop::Limit:
      // Leaves the switch for the subdivision message below, the only text that needs no figure
      // from the result.
      break;
  }
  return "the X-Error was not met after " + std::to_string(kSubdivisionLimit) + " subdivisions";
}

AreaResult RunArea(const WorkingParameters& p) {
  AreaResult r = IntegrateCurve(CurveAt(p.CurveIndex, p.CurveFormula), p.CurveCoefficients, p.SearchMin,
                                p.SearchMax, p.XError, kSubdivisionLimit);
  // Passing the value through Real6 rounds it to what such a number can hold; the other fields
  // stay as the integration gave them.
  r.Value = Real6(r.Value);
  return r;
}

AreaShading ShadingOf(const WorkingParameters& p, const CurveDiagram& diagram) {
  // The interval is the one RunArea integrates, so the shading covers the computed area. The first
  // colour stands unless a matching curve is found in the diagram.
  AreaShading s{p.CurveIndex, p.CurveFormula, p.CurveCoefficients, p.SearchMin, p.SearchMax, CurveColors[0]};
  const bool formula = p.CurveIndex == kCurveFormulaIndex;
  for (std::size_t i = 0; i < diagram.Curves.size() && i < CurveColors.size(); ++i) {
    const DiagramCurve& c = diagram.Curves[i];
    const bool plain = c.Source == CurveSource::Catalogue || c.Source == CurveSource::Formula;
    // Index and coefficients must both agree. The typed text counts only for the formula index, so
    // a differing leftover formula does not keep a catalogue curve from matching.
    if (plain && c.Index == p.CurveIndex && c.C == p.CurveCoefficients &&
        (!formula || c.TypedFormula == p.CurveFormula)) {
      s.Colour = CurveColoursOf(diagram)[i];
      // Of several equal curves the first one gives the colour.
      break;
    }
  }
  return s;
}

void FillArea(Surface& s, const WorkingParameters& p, const AxisRange& x, const AxisRange& y) {
  if (!p.Shading) return;
  const AreaShading& a = *p.Shading;
  // Function, coefficients and interval come from the stored shading, not from the current
  // selection in p, which may differ from it.
  const CurveEvaluator f = CurveAt(a.Index, a.TypedFormula);
  FillUnderCurve(s, p.ThePanes[1], x, y, a.From, a.To, [&](Real6 u) { return f(a.C, u); }, LightTint(a.Colour));
}

}  // namespace veltrana
