// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/DiagramCurves.h"

#include "analysis/RunningStep.h"
#include "analysis/Searches.h"
#include "core/Errors.h"
#include "core/RecordFile.h"
#include "engine/DataSetName.h"
#include "functions/ListFunctions.h"
#include "plot/CurvePlot.h"
#include "samplefile/SampleHeader.h"

namespace veltrana {

// Builds the CurveDiagram value step by step: each function takes its diagrams by const reference
// and returns a new one, so a state kept elsewhere stays as it was. Curves come from the working
// parameters through SelectedCurve and SelectedIntegral, or from a file's header through
// OpenedFileDiagram; WithCurve and WithData append one item after a room check that throws. A data
// set holds a fixed colour place while a curve holds none: NextSlot and CurveColoursOf both derive
// the curves' places from the gaps, so the two must keep the same rule. FileCurveOf and CurveName
// turn a curve into what the sample writer evaluates and what the legend shows.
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
  // A derivative order wins over the list position: the derivative of the typed formula has the
  // source Derivative, and its Index and TypedFormula still lead to the formula.
  c.Source = derivative > 0 ? CurveSource::Derivative
             : p.CurveIndex == kCurveFormulaIndex ? CurveSource::Formula
                                                  : CurveSource::Catalogue;
  c.Index = p.CurveIndex;
  c.TypedFormula = p.CurveFormula;
  c.C = p.CurveCoefficients;
  c.Order = derivative;
  c.H = p.XError;
  // Named last, because CurveName reads the source, index, formula and order set above.
  c.Name = CurveName(c);
  return c;
}

DiagramCurve SelectedIntegral(const WorkingParameters& p) {
  DiagramCurve c = SelectedCurve(p);
  c.Source = CurveSource::Integral;
  c.Order = 1;
  // The XError that SelectedCurve put here is no part of an integral, so it is cleared, and the
  // name is made again because the first one was the plain curve's.
  c.H = Real6();
  c.Name = CurveName(c);
  return c;
}

CurveDiagram StartDiagram(const WorkingParameters& p) {
  CurveDiagram d;
  d.Curves.push_back(SelectedCurve(p));
  return d;
}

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
    // The name stays empty, so the legend numbers the curve. The count is the header's own and is
    // not cut to ten here.
    curve.Column = c;
    d.Curves.push_back(curve);
  }
  return d;
}

void CheckRoomForCurve(const CurveDiagram& d) {
  // With data sets present both kinds count together, so 7 curves and 3 sets are full; the test
  // below then matters for curves alone, where removing data would not help.
  if (!d.Data.empty() && d.Curves.size() + d.Data.size() >= static_cast<std::size_t>(kMaxDiagramCurves))
    throw RefusedError("The diagram already shows " + std::to_string(kMaxDiagramCurves) +
                       " curves and data sets, the most it can hold, so this curve was not added. Remove Data "
                       "or press Diagram to make room.");
  if (d.Curves.size() >= static_cast<std::size_t>(kMaxDiagramCurves))
    // Said in the window's words: what was not done, why, and how to go on.
    throw RefusedError("The diagram already shows " + std::to_string(kMaxDiagramCurves) +
                       " curves, the most it can hold, so this curve was not added. Press Diagram to start "
                       "again from the selected curve alone.");
}

namespace {
std::size_t Items(const CurveDiagram& d) { return d.Curves.size() + d.Data.size(); }
constexpr std::size_t kMostItems = kMaxDiagramCurves;

// The place the next curve or data set takes: the curves fill the places the data sets leave, in
// order, and the next item the first place free after them.
int NextSlot(const CurveDiagram& d) {
  std::array<bool, kMostItems> held{};
  for (const DataSet& set : d.Data)
    if (set.Slot >= 0 && static_cast<std::size_t>(set.Slot) < kMostItems) held[static_cast<std::size_t>(set.Slot)] = true;
  // Example: sets at 1 and 3 and two curves. The curves use up 0 and 2, place 3 is held, and the
  // answer is 4.
  std::size_t curves = d.Curves.size();
  for (std::size_t slot = 0; slot < kMostItems; ++slot) {
    if (held[slot]) continue;
    if (curves == 0) return static_cast<int>(slot);
    --curves;
  }
  // Reached when no free place is left after the curves, which the room check in WithData rules
  // out for sets at distinct places.
  return static_cast<int>(Items(d));
}
}  // namespace

void CheckRoomForData(const CurveDiagram& d) {
  if (Items(d) >= kMostItems)
    throw RefusedError("The diagram already shows " + std::to_string(kMaxDiagramCurves) +
                       " curves and data sets, the most it can hold, so these points were not added. Remove Data "
                       "or press Diagram to make room.");
}

CurveDiagram WithData(const CurveDiagram& d, std::shared_ptr<const MeasuredData> points, bool errorBars) {
  CheckRoomForData(d);
  if (points) {
    const std::string name = StoredDataSetName(points->Name);
    if (name != points->Name) {
      // The points are shared and const, so a changed name goes into a copy; points whose name can
      // be stored as it is stay shared.
      auto renamed = std::make_shared<MeasuredData>(*points);
      renamed->Name = name;
      points = std::move(renamed);
    }
  }
  CurveDiagram next = d;
  next.Data.push_back(DataSet{std::move(points), errorBars, NextSlot(d)});
  return next;
}

CurveDiagram KeepingData(const CurveDiagram& curves, const CurveDiagram& was) {
  CurveDiagram next;
  next.Curves = curves.Curves;
  // Each set keeps its colour; the curves take the places left, so only their number counts.
  for (const DataSet& set : was.Data) {
    // With 9 curves and 3 sets the first set is taken, the total reaches ten and the other two are
    // dropped.
    if (Items(next) >= kMostItems) break;
    next.Data.push_back(set);
  }
  return next;
}

std::string DataSetsRemovedNotice(std::size_t curves, std::size_t before, std::size_t kept) {
  // Also keeps the unsigned subtraction below from wrapping.
  if (kept >= before) return {};
  const std::size_t removed = before - kept;
  return "The file's " + std::to_string(curves) + (curves == 1 ? " curve leaves" : " curves leave") + " room for " +
         std::to_string(kept) + " of the " + std::to_string(before) + " data sets, so " + std::to_string(removed) +
         (removed == 1 ? " was" : " were") + " removed: the diagram shows at most " + std::to_string(kMaxDiagramCurves) +
         " curves and data sets.";
}

CurveDiagram WithoutData(const CurveDiagram& d) {
  CurveDiagram next;
  next.Curves = d.Curves;
  return next;
}

std::array<Color, 10> CurveColoursOf(const CurveDiagram& d) {
  if (d.Data.empty()) return CurveColors;
  std::array<bool, 10> held{};
  for (const DataSet& set : d.Data)
    if (set.Slot >= 0 && set.Slot < 10) held[static_cast<std::size_t>(set.Slot)] = true;
  // Example: sets at 0 and 2 give the curves the places 1, 3, 4, 5, 6, 7, 8, 9 and then, past the
  // free ones, 0 and 2.
  std::array<Color, 10> colours{};
  std::size_t c = 0;
  for (std::size_t slot = 0; slot < 10; ++slot)
    if (!held[slot]) colours[c++] = CurveColors[slot];
  // Past the free places (only a file holding more curves than the diagram has room for gets
  // there) the colours of the data sets follow.
  for (std::size_t slot = 0; c < 10; ++slot)
    if (held[slot]) colours[c++] = CurveColors[slot];
  return colours;
}

CurveDiagram WithCurve(const CurveDiagram& d, const WorkingParameters& p, const DiagramCurve& curve) {
  // The room is checked after the start is chosen: the curves of an opened file are replaced by
  // the selected one first, so they do not count against the limit.
  CurveDiagram next = d.Curves.empty() || !d.Resamplable() ? KeepingData(StartDiagram(p), d) : d;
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
  // At the formula's position the typed formula supplies the values, so a derivative or integral
  // of it needs no case of its own.
  const CurveEvaluator f = CurveAt(curve.Index, curve.TypedFormula);
  if (curve.Source == CurveSource::Integral) return FileCurve(f, curve.C, IntegralOverStep);
  if (curve.Source == CurveSource::Derivative) {
    if (curve.Order == 1) return FileCurve(f, curve.C, FirstDerivative, curve.H);
    if (curve.Order == 2) return FileCurve(f, curve.C, SecondDerivative, curve.H);
  }
  // Plain curves end here, and so does a derivative of order 0, which CurveName likewise names as
  // the plain curve.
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
