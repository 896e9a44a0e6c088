// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a fit's result does to the window, as commands of its model (engine/WindowCommands.h): its
// coefficients taken into the grid, its curve drawn over the points, and the residuals view.
#include <functional>
#include <string>

#include "engine/DiagramCurve.h"
#include "engine/ResidualsView.h"
#include "engine/WindowState.h"
#include "fitting/Fit.h"
#include "fitting/FitModel.h"

namespace veltrana {

// A fitted value outside the grid's range refused, with the words of a box refusing a pasted
// number: "Coefficients C: '1234.5' is out of range; the grid takes -1000 to 1000".
void CheckFitInsideGrid(const FitResult& r);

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
// the same name (the fit before to the same data). The residuals view ends.
WindowState FitCurveAdded(const WindowState& s, const WorkingParameters& read, const DiagramCurve& fitted);

// The residuals of the result, y - f(x) at every point of the data where the model is defined, named
// "Residuals of NAME".
std::shared_ptr<const MeasuredData> FitResidualPoints(const FitModel& model, const FitResult& r,
                                                      const MeasuredData& data);

// The picture switched to the residuals and back to the diagram; nothing else changes.
WindowState ResidualsShown(const WindowState& s, const ResidualsView& view);
WindowState ResidualsHidden(const WindowState& s);

}  // namespace veltrana
