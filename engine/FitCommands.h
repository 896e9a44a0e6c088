// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a fit's result does to the window, as commands of its model (engine/WindowCommands.h): its
// coefficients taken into the grid, its curve drawn over the points, and the residuals view.
#include <functional>
#include <string>
#include <vector>

#include "engine/DiagramCurve.h"
#include "engine/ResidualsView.h"
#include "engine/WindowState.h"
#include "fitting/Fit.h"
#include "fitting/FitModel.h"

namespace veltrana {

// A fitted value the grid's cells cannot hold refused, with the words of a box refusing a pasted
// number. The cells hold single-precision numbers; their stepping range (kCoefficientGridMin/Max)
// bounds only the stepping keys, so Thurber's A = 1288.1 goes in and 4e38 is refused:
// "Coefficients C: '4e+38' is out of range; the grid takes -3.402823466e+38 to 3.402823466e+38".
void CheckFitInsideGrid(const FitResult& r);

// A fitted coefficient the grid holds further from its value than kGridDepartureShare of its
// standard error (any difference at all when the error is 0): the grid shows fewer digits than a
// fit gives, so the curve drawn from the grid is not the fitted one.
constexpr Extended kGridDepartureShare = 0.1L;
struct GridDeparture {
  int Coefficient = 0;
  Extended Fitted = 0;
  Real6 Held;
};
std::vector<GridDeparture> GridDepartures(const FitResult& r, const Coefficients& held);

// What the dialog says after Use these coefficients when the grid departs from the fit: "The grid
// holds B as 0.0006 (fitted 0.0005501564300); the curve "Fit to NAME" keeps the fitted values.",
// the held value as the grid's single-precision number reads shortest. Empty without departures.
std::string GridDepartureText(const std::vector<GridDeparture>& departures, const std::string& fittedCurveName);

// What the grid holds of a value it is given: by default the single-precision number, stored as a
// Real6; the window's grid also rounds it to the digits its cells show.
using GridHolding = std::function<Real6(Extended)>;
Real6 HeldInSinglePrecision(Extended v);

// Use these coefficients: the fitted values into the grid of page XY, each as the grid holds it;
// the coefficients not fitted and the diagram stay. A value outside the grid's range is refused
// (CheckFitInsideGrid) before anything changes.
WindowState CoefficientsUsed(const WindowState& s, const WorkingParameters& read, const FitResult& r,
                             const GridHolding& asGridHolds = HeldInSinglePrecision);

// The legend's name of the curve fitted to the data set of that name: "Fit to NAME".
std::string FitCurveName(const std::string& dataName);

// The selected curve (or formula) of `read` with the fitted coefficients, held as its curves hold
// them (Real6), named by FitCurveName.
DiagramCurve FittedCurve(const WorkingParameters& read, const FitResult& r, const std::string& dataName);

// The fitted curve drawn over the points: added at the diagram's end, or in the place of a curve of
// the same name (the fit before to the same data). The residuals view ends. A diagram without a
// colour left for it refuses it with kFitCurveNoRoomText: the fit itself succeeded.
WindowState FitCurveAdded(const WindowState& s, const WorkingParameters& read, const DiagramCurve& fitted);

extern const char* const kFitCurveNoRoomText;

// Whether the diagram shows that fit: its curve as FittedCurve made it, and the points it was fitted
// to. Only then are its residuals those of something the diagram shows.
bool FitShownIn(const CurveDiagram& d, const DiagramCurve& fitted, const MeasuredData* points);
// Why the residuals are not shown when FitShownIn is false.
extern const char* const kNoFitShownText;

// Why Export Samples as CSV exports nothing while the residuals are shown.
extern const char* const kResidualsHaveNoSamplesText;

// The residuals of the result, y - f(x) at every point of the data where the model is defined, named
// "Residuals of NAME".
std::shared_ptr<const MeasuredData> FitResidualPoints(const FitModel& model, const FitResult& r,
                                                      const MeasuredData& data);

// The picture switched to the residuals and back to the diagram; nothing else changes.
WindowState ResidualsShown(const WindowState& s, const ResidualsView& view);
WindowState ResidualsHidden(const WindowState& s);

}  // namespace veltrana
