// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Building the diagram value of page XY: what Diagram, Add Curve, Add Derivative, Add Second
// Derivative, Open File and Open Data make of it, and how the sample writer evaluates its curves.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/DiagramCurve.h"
#include "engine/Parameters.h"
#include "plot/Surface.h"
#include "samplefile/FileCurve.h"

namespace veltrana {

// The most curves and data sets a diagram holds together: one colour each.
constexpr int kMaxDiagramCurves = 10;

// The selected curve with its coefficients (derivative 0, 1 or 2 with the step XError), named.
DiagramCurve SelectedCurve(const WorkingParameters& p, std::uint8_t derivative = 0);

// The running integral of the selected curve with its coefficients, named.
DiagramCurve SelectedIntegral(const WorkingParameters& p);

// The diagram of the selected curve alone, as Diagram starts it.
CurveDiagram StartDiagram(const WorkingParameters& p);

// The diagram of a sample file that was opened: its curves, as many as its header says, numbered by
// the legend. A file whose header cannot be read gives a diagram of no curves.
CurveDiagram OpenedFileDiagram(const std::string& fileName);

// A diagram already holding ten curves and data sets is refused with a RefusedError.
void CheckRoomForCurve(const CurveDiagram& d);
// The same for a data set: the points take a colour as a curve does.
void CheckRoomForData(const CurveDiagram& d);

// The diagram with the points as one more data set, in the next colour; refused when full as
// CheckRoomForData refuses it. The points' name becomes one a document keeps (StoredDataSetName).
// The diagram passed in is not changed.
CurveDiagram WithData(const CurveDiagram& d, std::shared_ptr<const MeasuredData> points, bool errorBars);

// The curves of `curves` with the data sets of `was`: how a diagram that starts again (Diagram, a
// click, an opened file) keeps the points loaded. Each set keeps its colour place and the curves
// take the places left; the curves win, so the last sets beyond the ten colours are left out.
CurveDiagram KeepingData(const CurveDiagram& curves, const CurveDiagram& was);

// What the window says when a diagram of `curves` curves kept `kept` of `before` data sets
// (KeepingData); empty when it kept them all.
std::string DataSetsRemovedNotice(std::size_t curves, std::size_t before, std::size_t kept);

// The diagram without its data sets: its curves take the first colours again.
CurveDiagram WithoutData(const CurveDiagram& d);

// The colours the curves are drawn in, curve c in entry c: the places of the colour order no data
// set holds, in turn; the entries past the diagram's curves (a file holding more than it names)
// continue so.
std::array<Color, 10> CurveColoursOf(const CurveDiagram& d);

// The diagram with one more curve at its end; the diagram passed in is not changed. The curves of
// an opened file cannot be sampled again, so such a diagram, and an empty one, start from the
// selected curve of p. A full diagram is refused as CheckRoomForCurve refuses it.
CurveDiagram WithCurve(const CurveDiagram& d, const WorkingParameters& p, const DiagramCurve& curve);

// The curve as the sample writer evaluates it. A column of an opened file is refused with a
// RefusedError.
FileCurve FileCurveOf(const DiagramCurve& curve);

// The curve's name in the legend: its list text without trailing blanks, and for a derivative
// that text in brackets with one or two primes.
std::string CurveName(const DiagramCurve& curve);

}  // namespace veltrana
