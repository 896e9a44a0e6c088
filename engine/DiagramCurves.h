// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The curves of a diagram of page XY: what Add Curve, Add Derivative and Add Second Derivative put
// in it, what the sample file is written from, and the names its legend shows.
#include <string>
#include <vector>

#include "engine/DiagramCurve.h"
#include "engine/Parameters.h"
#include "samplefile/FileCurve.h"

namespace veltrana {

// The most curves a diagram holds: one colour each.
constexpr int kMaxDiagramCurves = 10;

// The selected curve with its coefficients (derivative 0, 1 or 2 with the step XError).
DiagramCurve SelectedCurve(const WorkingParameters& p, std::uint8_t derivative = 0);

// Starts the diagram's curves again with the selected curve alone, named in the legend.
void StartCurves(WorkingParameters& p);

// The diagram's curves: DiagramCurves, or the selected curve alone when that is empty.
std::vector<DiagramCurve> CurvesOfDiagram(const WorkingParameters& p);

// Adds one more curve to the diagram's curves. A diagram already holding ten is refused with a
// RefusedError and keeps its curves.
void AddDiagramCurve(WorkingParameters& p, const DiagramCurve& curve);

// The curve as the sample writer evaluates it.
FileCurve FileCurveOf(const DiagramCurve& curve);

// The curve's name in the legend: its list text without trailing blanks, and for a derivative
// that text in brackets with one or two primes.
std::string CurveName(const DiagramCurve& curve);
std::vector<std::string> CurveNames(const std::vector<DiagramCurve>& curves);

}  // namespace veltrana
