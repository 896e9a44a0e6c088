// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/DiagramCurves.h"

#include "analysis/Searches.h"
#include "core/Errors.h"
#include "functions/ListFunctions.h"

namespace veltrana {

// Builds, extends and names the curves of a diagram. A curve copies the selection's coefficients
// and step and shares its formula, so selecting something else later leaves curves already added
// unchanged. StartCurves replaces both the list and its names, while AddDiagramCurve changes only
// the list.
DiagramCurve SelectedCurve(const WorkingParameters& p, std::uint8_t derivative) {
  DiagramCurve c;
  c.Index = p.CurveIndex;
  c.TypedFormula = p.CurveFormula;
  c.C = p.CurveCoefficients;
  c.Derivative = derivative;
  // Set for the plain function too, where FileCurveOf ignores it.
  c.H = p.XError;
  return c;
}

void StartCurves(WorkingParameters& p) {
  p.DiagramCurves = {SelectedCurve(p)};
  p.CurveNames = CurveNames(p.DiagramCurves);
}

std::vector<DiagramCurve> CurvesOfDiagram(const WorkingParameters& p) {
  if (p.DiagramCurves.empty()) return {SelectedCurve(p)};
  return p.DiagramCurves;
}

void AddDiagramCurve(WorkingParameters& p, const DiagramCurve& curve) {
  // An empty list yields the selected curve here, so the first addition leaves two curves. The
  // work is done on a copy: with ten curves the throw comes before p is touched.
  std::vector<DiagramCurve> curves = CurvesOfDiagram(p);
  if (curves.size() >= static_cast<std::size_t>(kMaxDiagramCurves))
    throw RefusedError("A diagram holds at most " + std::to_string(kMaxDiagramCurves) +
                       " curves; Diagram starts again with one");
  curves.push_back(curve);
  p.DiagramCurves = std::move(curves);
}

FileCurve FileCurveOf(const DiagramCurve& curve) {
  const CurveEvaluator f = CurveAt(curve.Index, curve.TypedFormula);
  switch (curve.Derivative) {
    case 1: return FileCurve(f, curve.C, FirstDerivative, curve.H);
    case 2: return FileCurve(f, curve.C, SecondDerivative, curve.H);
    default: return FileCurve(f, curve.C);
  }
}

std::string CurveName(const DiagramCurve& curve) {
  std::string text = CurveListText(curve.Index, curve.TypedFormula.get());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (curve.Derivative == 0) return text;
  // Derivative is the number of primes: the text "x^2" with 2 becomes "(x^2)''".
  return "(" + text + ")" + std::string(curve.Derivative, '\'');
}

std::vector<std::string> CurveNames(const std::vector<DiagramCurve>& curves) {
  std::vector<std::string> names;
  for (const DiagramCurve& c : curves) names.push_back(CurveName(c));
  return names;
}

}  // namespace veltrana
