// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/WindowState.h"

#include "engine/DiagramCurves.h"
#include "functions/ListFunctions.h"

namespace veltrana {

namespace {

// Two window states are compared here by value, field by field, to tell whether they show the same
// picture, and the starting state and the sample file names are made here too. The small overloads
// each compare one part, and SameWindow combines them, leaving at the first difference. Optional
// parts must be both set or both empty before their contents are read. Formulas and measured
// points may be shared between states, so identical pointers settle the answer before any contents
// are compared.
bool Same(const AxisRange& a, const AxisRange& b) { return a.Min == b.Min && a.Max == b.Max && a.Del == b.Del; }
bool Same(const SampleRange& a, const SampleRange& b) { return a.Min == b.Min && a.Max == b.Max && a.Del == b.Del; }

// Two null formulas are the same through the pointer test; one null and one set differ. Separate
// objects with equal text count as the same.
bool SameFormula(const std::shared_ptr<const Formula>& a, const std::shared_ptr<const Formula>& b) {
  if (a == b) return true;
  return a && b && a->Text == b->Text;
}

// A list entry's formula is read only at the formula's position.
bool SameEntry(std::uint8_t a, const std::shared_ptr<const Formula>& fa, std::uint8_t b,
               const std::shared_ptr<const Formula>& fb) {
  // Testing a alone is enough, since b is already known to equal it. Elsewhere in the list a
  // leftover formula makes no difference.
  return a == b && (a != kCurveFormulaIndex || SameFormula(fa, fb));
}

bool Same(const DiagramCurve& a, const DiagramCurve& b) {
  return a.Source == b.Source && SameEntry(a.Index, a.TypedFormula, b.Index, b.TypedFormula) && a.C == b.C &&
         a.Order == b.Order && a.H == b.H && a.Column == b.Column && a.Name == b.Name &&
         a.Fitted == b.Fitted;
}

// The points are shared and never changed: the same points are the same object, or equal values.
bool Same(const DataSet& a, const DataSet& b) {
  if (a.ErrorBars != b.ErrorBars || a.Slot != b.Slot) return false;
  if (a.Points == b.Points) return true;
  if (!a.Points || !b.Points) return false;
  const MeasuredData &p = *a.Points, &q = *b.Points;
  return p.Name == q.Name && p.X == q.X && p.Y == q.Y && p.Sigma == q.Sigma;
}

bool Same(const std::optional<ViewRanges>& a, const std::optional<ViewRanges>& b) {
  // This must come first: the line below checks only a before it reads both.
  if (a.has_value() != b.has_value()) return false;
  // A view's Del is not read.
  return !a || (a->X.Min == b->X.Min && a->X.Max == b->X.Max && a->Y.Min == b->Y.Min && a->Y.Max == b->Y.Max);
}

bool Same(const std::optional<AreaShading>& a, const std::optional<AreaShading>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (SameEntry(a->Index, a->TypedFormula, b->Index, b->TypedFormula) && a->C == b->C &&
                a->From == b->From && a->To == b->To && a->Colour == b->Colour);
}

}  // namespace

WindowState StartedWindow() {
  WindowState s;
  s.Params = StartedParameters();
  // The file name is set before StartDiagram receives the parameters, so the diagram is built from
  // the completed set.
  s.Params.CurrentFile = WorkingSampleFile(Page::XY);
  s.Diagram = StartDiagram(s.Params);
  return s;
}

std::string WorkingSampleFile(Page page) { return page == Page::XYZ ? "FN2001.rlt" : "FN1001.rlt"; }

bool SampledByWindow(const WindowState& s) {
  if (s.Params.CurrentFile != WorkingSampleFile(s.ThePage)) return false;
  // On page XY a diagram without curves gives false, even if it holds measured data.
  return s.ThePage == Page::XYZ || (!s.Diagram.Curves.empty() && s.Diagram.Resamplable());
}

// Trace is not compared, so two states that differ only in the cross are the same window.
bool SameWindow(const WindowState& a, const WindowState& b) {
  const WorkingParameters &p = a.Params, &q = b.Params;
  if (a.ThePage != b.ThePage || p.CurrentFile != q.CurrentFile || !Same(a.View, b.View)) return false;
  // Equal sizes are established before the loop, which indexes both lists by the first one's
  // length. Order counts: the same curves in another order are a different window.
  if (a.Diagram.Curves.size() != b.Diagram.Curves.size()) return false;
  if (a.Residuals.has_value() != b.Residuals.has_value() || (a.Residuals && !SameResiduals(*a.Residuals, *b.Residuals)))
    return false;
  for (std::size_t i = 0; i < a.Diagram.Curves.size(); ++i)
    if (!Same(a.Diagram.Curves[i], b.Diagram.Curves[i])) return false;
  if (a.Diagram.Data.size() != b.Diagram.Data.size()) return false;
  for (std::size_t i = 0; i < a.Diagram.Data.size(); ++i)
    if (!Same(a.Diagram.Data[i], b.Diagram.Data[i])) return false;
  // What the picture is drawn from; the search boxes and Value's point alone draw nothing.
  return Same(p.AxisX, q.AxisX) && Same(p.AxisY, q.AxisY) && Same(p.AxisZ, q.AxisZ) && p.LinkPoints == q.LinkPoints &&
         p.CurveIndex == q.CurveIndex && p.SurfaceIndex == q.SurfaceIndex &&
         p.CurveCoefficients == q.CurveCoefficients && p.SurfaceCoefficients == q.SurfaceCoefficients &&
         SameFormula(p.CurveFormula, q.CurveFormula) && SameFormula(p.SurfaceFormula, q.SurfaceFormula) &&
         Same(p.SampleX, q.SampleX) && Same(p.SampleY, q.SampleY) && p.AllSections == q.AllSections &&
         p.ViewMode == q.ViewMode && p.SectionX == q.SectionX && p.SectionY == q.SectionY &&
         p.SectionZ == q.SectionZ && Same(p.Shading, q.Shading);
}

}  // namespace veltrana
