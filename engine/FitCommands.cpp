// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/FitCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/Errors.h"
#include "engine/DiagramCurves.h"
#include "engine/FitSession.h"
#include "engine/WindowCommands.h"

namespace veltrana {

namespace {

// The cells' single-precision range.
constexpr Extended kCellLargest = std::numeric_limits<float>::max();

// NaN fails both comparisons and so counts as outside, as the infinities do.
bool InsideGrid(Extended v) { return v >= -kCellLargest && v <= kCellLargest; }

// The shortest decimal that reads back to the single-precision number the grid holds.
std::string CellText(Real6 held) {
  // Fixed notation of the tiniest floats runs to about fifty characters, so 64 leave room.
  char buffer[64];
  // Back in float first, so that the shortest form is the float's own: 0.1 is written as 0.1, not
  // as 0.100000001490116.
  const float v = static_cast<float>(static_cast<Extended>(held));
  // Without an exponent, as the cells write their numbers, unless that takes too many digits.
  const auto format = std::fabs(v) < 1e9f ? std::chars_format::fixed : std::chars_format::general;
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, format).ptr;
  return std::string(buffer, end);
}

}  // namespace

// The detour through float drops the digits that single precision cannot keep. C++ leaves the
// conversion undefined for values beyond float's range, so such values have to be refused first,
// as CoefficientsUsed does with CheckFitInsideGrid.
Real6 HeldInSinglePrecision(Extended v) { return Real6(static_cast<Extended>(static_cast<float>(v))); }

void CheckFitInsideGrid(const FitResult& r) {
  for (int i = 0; i < 10; ++i) {
    const Extended v = r.Values[static_cast<std::size_t>(i)];
    // Only coefficients with their bit set in Fitted are tested, since CoefficientsUsed writes no
    // others. The first one out of range throws, and the message names its letter.
    if ((r.Fitted & (1u << i)) && !InsideGrid(v))
      throw RefusedError("Coefficients " + CoefficientLetter(i) + ": " + QuotedForMessage(FitNumberText(v)) +
                         " is out of range; the grid takes " + FitNumberText(-kCellLargest) + " to " +
                         FitNumberText(kCellLargest));
  }
}

std::vector<GridDeparture> GridDepartures(const FitResult& r, const Coefficients& held) {
  std::vector<GridDeparture> out;
  for (int i = 0; i < 10; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!(r.Fitted & (1u << i))) continue;
    const Extended off = std::fabs(static_cast<Extended>(held[k]) - r.Values[k]);
    const Extended error = std::fabs(r.StandardErrors[k]);
    // A departure is measured against the coefficient's standard error, because rounding far below
    // that error changes nothing the fit could tell. With an error of 0 there is no such scale, so
    // any difference is reported.
    if (error == 0 ? off > 0 : off > kGridDepartureShare * error) out.push_back({i, r.Values[k], held[k]});
  }
  return out;
}

std::string GridDepartureText(const std::vector<GridDeparture>& departures, const std::string& fittedCurveName) {
  if (departures.empty()) return {};
  std::string text = "The grid holds ";
  for (std::size_t i = 0; i < departures.size(); ++i) {
    // Three departures read "A, B and C": a comma before the second, "and" before the last.
    if (i > 0) text += i + 1 == departures.size() ? " and " : ", ";
    const GridDeparture& d = departures[i];
    text += CoefficientLetter(d.Coefficient) + " as " + CellText(d.Held) + " (fitted " + FitNumberText(d.Fitted) + ")";
  }
  return text + "; the curve \"" + fittedCurveName + "\" keeps the fitted values.";
}

WindowState CoefficientsUsed(const WindowState& s, const WorkingParameters& read, const FitResult& r,
                             const GridHolding& asGridHolds) {
  // Checked before anything is copied, so a refused fit yields no new state and no coefficient is
  // taken over alone.
  CheckFitInsideGrid(r);
  WindowState next = s;
  next.Params = read;
  // The parameters read replace the window's as a whole, so the window's own shading has to be put
  // back.
  next.Params.Shading = s.Params.Shading;
  for (int i = 0; i < 10; ++i)
    if (r.Fitted & (1u << i))
      next.Params.CurveCoefficients[static_cast<std::size_t>(i)] = asGridHolds(r.Values[static_cast<std::size_t>(i)]);
  return next;
}

// The name also serves as a key: a second fit to data of the same name finds the earlier curve by
// it in FitCurveAdded and replaces it.
std::string FitCurveName(const std::string& dataName) { return "Fit to " + dataName; }

DiagramCurve FittedCurve(const WorkingParameters& read, const FitResult& r, const std::string& dataName) {
  // Every coefficient is the fit's: the fixed ones are its start, which the grid may no longer hold.
  WorkingParameters q = read;
  for (std::size_t i = 0; i < 10; ++i) q.CurveCoefficients[i] = Real6(r.Values[i]);
  // Built from the copy, so the caller's parameters keep their coefficients.
  DiagramCurve c = SelectedCurve(q);
  c.Name = FitCurveName(dataName);
  c.Fitted = true;
  return c;
}

// The number 10 is written out here while the test uses kMaxDiagramCurves; the two have to change
// together.
const char* const kFitCurveNoRoomText =
    "The fit succeeded, but its curve was not added: the diagram already shows 10 curves and data sets and "
    "has no colour left for it. Remove a curve or press Diagram to make room; Use these coefficients still "
    "takes the fitted values into the grid.";

const char* const kNoFitShownText =
    "The diagram does not show a fitted curve over its points, so there are no residuals to show. Fit to "
    "Data again to see them.";

const char* const kResidualsHaveNoSamplesText =
    "The residuals view has no samples, so nothing was exported. Choose Analysis > Residuals to show the "
    "diagram again and export its samples.";

bool FitShownIn(const CurveDiagram& d, const DiagramCurve& fitted, const MeasuredData* points) {
  const auto sameFormula = [](const std::shared_ptr<const Formula>& a, const std::shared_ptr<const Formula>& b) {
    // Two missing formulas count as the same, one missing does not; otherwise the text decides.
    return a == b || (a && b && a->Text == b->Text);
  };
  const bool curve = std::any_of(d.Curves.begin(), d.Curves.end(), [&](const DiagramCurve& c) {
    // Coefficients are compared exactly, so a curve from an earlier fit with other values does not
    // pass for this one.
    return c.Fitted && c.Source == fitted.Source && c.Index == fitted.Index && c.Name == fitted.Name &&
           c.C == fitted.C && sameFormula(c.TypedFormula, fitted.TypedFormula);
  });
  // The same points: the same object, or equal values (a document read again holds its own copy).
  const bool data = points && std::any_of(d.Data.begin(), d.Data.end(), [&](const DataSet& set) {
    const MeasuredData* p = set.Points.get();
    return p == points || (p && p->Name == points->Name && p->X == points->X && p->Y == points->Y &&
                           p->Sigma == points->Sigma);
  });
  return curve && data;
}

WindowState FitCurveAdded(const WindowState& s, const WorkingParameters& read, const DiagramCurve& fitted) {
  for (std::size_t i = 0; i < s.Diagram.Curves.size(); ++i) {
    // A curve of the same name is replaced in its place. This takes no new slot, so fitting again
    // works even when the diagram is full.
    if (s.Diagram.Curves[i].Name != fitted.Name || !s.Diagram.Resamplable()) continue;
    WindowState next = s;
    next.Params = read;
    next.Params.Shading = s.Params.Shading;
    next.Params.CurrentFile = WorkingSampleFile(Page::XY);
    next.Diagram.Curves[i] = fitted;
    // The residuals on show belonged to the state before this fit, so the view goes back to the
    // diagram.
    next.Residuals.reset();
    return next;
  }
  if (s.Diagram.Resamplable() &&
      s.Diagram.Curves.size() + s.Diagram.Data.size() >= static_cast<std::size_t>(kMaxDiagramCurves))
    throw RefusedError(kFitCurveNoRoomText);
  WindowState next = CurveAdded(s, read, fitted);
  next.Residuals.reset();
  return next;
}

std::shared_ptr<const MeasuredData> FitResidualPoints(const FitModel& model, const FitResult& r,
                                                      const MeasuredData& data) {
  const std::vector<Extended> residuals = FitResiduals(model, r.Values, data);
  auto points = std::make_shared<MeasuredData>();
  points->Name = "Residuals of " + data.Name;
  points->Columns = data.Columns;
  // Bounded by the shorter of the two lists, so that each residual has its X.
  for (std::size_t i = 0; i < residuals.size() && i < data.Size(); ++i) {
    // A point whose residual is infinite or NaN is left out with its X, which keeps X and Y in
    // step. The result can therefore hold fewer points than the data.
    if (!std::isfinite(residuals[i])) continue;
    points->X.push_back(data.X[i]);
    points->Y.push_back(residuals[i]);
  }
  return points;
}

// Only the residuals entry changes; diagram and parameters stay in the state, which is how
// ResidualsHidden can bring the diagram back by clearing that entry.
WindowState ResidualsShown(const WindowState& s, const ResidualsView& view) {
  WindowState next = s;
  next.Residuals = view;
  return next;
}

WindowState ResidualsHidden(const WindowState& s) {
  WindowState next = s;
  next.Residuals.reset();
  return next;
}

}  // namespace veltrana
