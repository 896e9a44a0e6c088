// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the main window shows, as one value without widgets: the working parameters (with the
// sampling ranges, the search boxes, Value's point, the area and the sample file drawn), the
// page shown, the diagram of page XY, its view and the trace along a curve. Every command of the
// window is a function from one state to the next (engine/WindowCommands.h); the window binds
// its widgets to the state and samples and draws what the state says.
#include <optional>
#include <string>

#include "core/NumberTypes.h"
#include "engine/DiagramCurve.h"
#include "engine/DiagramView.h"
#include "engine/Parameters.h"
#include "engine/ResidualsView.h"

namespace veltrana {

// Where the trace's cross stands: the curve, and the X it is nearest to. The samples are read
// again from the file after each drawing, so the cross follows a curve sampled anew.
struct TraceMark {
  int Curve = 0;
  Real6 X;
};

struct WindowState {
  Page ThePage = Page::XY;
  // CurrentFile is the sample file the picture shows; Shading the area tinted under its curve.
  WorkingParameters Params;
  CurveDiagram Diagram;
  std::optional<ViewRanges> View;
  std::optional<TraceMark> Trace;
  // The residuals of a fit, shown in the picture in place of page XY's diagram while set.
  std::optional<ResidualsView> Residuals;
};

// The window at start: the started parameters, page XY, the selected curve alone in the file
// "FN1001.rlt", the dialog's axes, no trace, no area and the diagram shown, not residuals.
WindowState StartedWindow();

// The sample file each page's commands write.
std::string WorkingSampleFile(Page page);

// Whether the state's picture is drawn from samples the window writes itself (its page's working
// file, and on page XY a diagram whose every curve can be sampled again), rather than from a file
// the user opened or saved, which a state gone back to draws as it stands.
bool SampledByWindow(const WindowState& s);

// Whether two states show the same window: a command that leaves the state so is not one undo
// step.
bool SameWindow(const WindowState& a, const WindowState& b);

}  // namespace veltrana
