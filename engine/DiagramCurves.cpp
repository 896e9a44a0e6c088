// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/DiagramCurves.h"

#include "analysis/RunningStep.h"
#include "analysis/Searches.h"
#include "core/Errors.h"
#include "core/RecordFile.h"
#include "functions/ListFunctions.h"
#include "samplefile/SampleHeader.h"

namespace veltrana {

std::vector<std::string> CurveDiagram::Names() const {
  std::vector<std::string> names;
  for (const DiagramCurve& c : Curves) names.push_back(c.Name);
  return names;
}

bool CurveDiagram::Resamplable() const {
  for (const DiagramCurve& c : Curves)
    if (c.Source == CurveSource::FileColumn) return false;
  return true;
}

DiagramCurve SelectedCurve(const WorkingParameters& p, std::uint8_t derivative) {
  DiagramCurve c;
  c.Source = derivative > 0 ? CurveSource::Derivative
             : p.CurveIndex == kCurveFormulaIndex ? CurveSource::Formula
                                                  : CurveSource::Catalogue;
  c.Index = p.CurveIndex;
  c.TypedFormula = p.CurveFormula;
  c.C = p.CurveCoefficients;
  c.Order = derivative;
  c.H = p.XError;
  c.Name = CurveName(c);
  return c;
}

DiagramCurve SelectedIntegral(const WorkingParameters& p) {
  DiagramCurve c = SelectedCurve(p);
  c.Source = CurveSource::Integral;
  c.Order = 1;
  c.H = Real6();
  c.Name = CurveName(c);
  return c;
}

CurveDiagram StartDiagram(const WorkingParameters& p) { return CurveDiagram{{SelectedCurve(p)}}; }

CurveDiagram OpenedFileDiagram(const std::string& fileName) {
  int count = 0;
  try {
    RecordReader reader(fileName);
    count = ReadOneVariableHeader(reader).CurveCount;
  } catch (const Error&) {
    return CurveDiagram{};
  }
  CurveDiagram d;
  for (int c = 0; c < count; ++c) {
    DiagramCurve curve;
    curve.Source = CurveSource::FileColumn;
    curve.Column = c;
    d.Curves.push_back(curve);
  }
  return d;
}

void CheckRoomForCurve(const CurveDiagram& d) {
  if (d.Curves.size() >= static_cast<std::size_t>(kMaxDiagramCurves))
    // Said in the window's words: what was not done, why, and how to go on.
    throw RefusedError("The diagram already shows " + std::to_string(kMaxDiagramCurves) +
                       " curves, the most it can hold, so this curve was not added. Press Diagram to start "
                       "again from the selected curve alone.");
}

CurveDiagram WithCurve(const CurveDiagram& d, const WorkingParameters& p, const DiagramCurve& curve) {
  CurveDiagram next = d.Curves.empty() || !d.Resamplable() ? StartDiagram(p) : d;
  CheckRoomForCurve(next);
  next.Curves.push_back(curve);
  return next;
}

FileCurve FileCurveOf(const DiagramCurve& curve) {
  switch (curve.Source) {
    case CurveSource::FileColumn:
      throw RefusedError("A curve read from a sample file cannot be sampled again");
    default: break;
  }
  const CurveEvaluator f = CurveAt(curve.Index, curve.TypedFormula);
  if (curve.Source == CurveSource::Integral) return FileCurve(f, curve.C, IntegralOverStep);
  if (curve.Source == CurveSource::Derivative) {
    if (curve.Order == 1) return FileCurve(f, curve.C, FirstDerivative, curve.H);
    if (curve.Order == 2) return FileCurve(f, curve.C, SecondDerivative, curve.H);
  }
  return FileCurve(f, curve.C);
}

std::string CurveName(const DiagramCurve& curve) {
  if (curve.Source == CurveSource::FileColumn) return std::string();
  std::string text = CurveListText(curve.Index, curve.TypedFormula.get());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (curve.Source == CurveSource::Integral) return "\xE2\x88\xAB(" + text + ")";
  if (curve.Source != CurveSource::Derivative || curve.Order == 0) return text;
  return "(" + text + ")" + std::string(curve.Order, '\'');
}

}  // namespace veltrana
