// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The main window's commands as functions from one window state to the next. `read` is what the
// window's controls hold when the command runs (the parameters after ControlsToParameters).
// Nothing here samples or draws: the window writes the state's sample file when SampledByWindow
// says so and draws it.
#include <memory>
#include <optional>

#include "engine/DiagramCurve.h"
#include "engine/WindowState.h"
#include "plot/Pane.h"

namespace veltrana {

// Diagram: the parameters read, the page's working file; on page XY the diagram starts again with
// the selected curve, and the data sets stay, after it in the colour order. The area and the trace
// end; the view stays.
WindowState Diagrammed(const WindowState& s, const WorkingParameters& read);

// A click on the picture: the same diagram drawn again, sampled with the ranges read; its curves
// keep their own coefficients, and the view, the trace and the area stay. A diagram of an opened
// file's curves, which cannot be sampled again, starts again as Diagram starts it.
WindowState Clicked(const WindowState& s, const WorkingParameters& read);

// A slider of the coefficients window: as a click, and every curve of the selected function (its
// derivatives and integrals among them) takes the coefficients that differ between the state's
// parameters and those read, so that a derivative follows its curve; so does the area of that
// function. A diagram that holds no curve of the selected function starts again with it.
WindowState CoefficientsMoved(const WindowState& s, const WorkingParameters& read);

// The X sampling range Sample This View gives the view: its X range within the sampling boxes'
// limits of -100 to 100, with a step of a quarter of a pixel's width (at least one sample a pixel),
// cut to the box's four decimals and kept within 0.0001 to 10; each end as the boxes hold it, in
// single precision. Refused (RefusedError) when the view lies outside those limits.
SampleRange SamplingOfView(const ViewRanges& view, const Pane& pane);

// What a view of page XY that reaches past the X range the diagram was sampled over is drawn from,
// so that its curves fill it: the view's X range sampled afresh, one sample a pixel (the writer
// takes four a step). None without a view, while the view lies within the sampled range, for a
// picture drawn from a file the user opened or saved, and for a diagram holding a running
// integral, whose values depend on where its sampling starts.
std::optional<SampleRange> SamplingToFollow(const WindowState& s);

// Sample This View: the whole diagram sampled again over the X range read (the boxes hold
// SamplingOfView by then), keeping its curves, the view, the trace and the area; an opened file's
// curves are values, not functions, so the diagram starts again from the selected one, as a click.
WindowState ViewSampled(const WindowState& s, const WorkingParameters& read);

// Add Curve, Add Derivative, Add Second Derivative, Add Integral: the curve at the diagram's end
// (WithCurve: refused when full; an opened file's curves give way to the selected one). The
// view, the trace and the area stay.
WindowState CurveAdded(const WindowState& s, const WorkingParameters& read, const DiagramCurve& curve);

// A zoom or a pan (a view), or Home (none): the picture drawn again from the same file.
WindowState Viewed(const WindowState& s, const std::optional<ViewRanges>& view);

// System Coord's OK: the axes and the linking of the points the dialog accepted (in `read`). New
// axes end the view, which would hide them, and the trace; the picture is drawn again from the
// same file.
WindowState AxesChosen(const WindowState& s, const WorkingParameters& read);

// Area: the tint of the selected curve over the search interval, with the interval read.
WindowState AreaShown(const WindowState& s, const WorkingParameters& read);

// Open File: the file drawn as it stands on the page its name tells, with the diagram of its
// curves on page XY (the data sets after them, as many as the colours leave room for); the trace
// and the area end.
WindowState FileOpened(const WindowState& s, const std::string& fileName, Page page, const CurveDiagram& curves);

// Save File: the Diagram command sampling into the file the user named.
WindowState FileSaved(const WindowState& s, const WorkingParameters& read, const std::string& fileName);

// Open Data: the points as one more data set of the diagram of page XY, in the next colour, drawn
// over the same file; refused (RefusedError) on page XYZ and when the diagram holds ten curves and
// data sets. The trace and the area stay. When every point lies within what the picture shows (the
// view, or the axes without one) the view stays too; otherwise the view becomes the smallest that
// holds both what was shown and the points' axes (AxesOfPoints), and its curves are sampled afresh
// as for any view past the sampled range (SamplingToFollow).
WindowState DataOpened(const WindowState& s, std::shared_ptr<const MeasuredData> data, bool errorBars);

// Remove Data: every data set goes, the curves take the first colours again.
WindowState DataRemoved(const WindowState& s);

}  // namespace veltrana
