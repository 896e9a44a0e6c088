// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/WindowDocument.h"

#include "engine/DiagramCurves.h"

namespace veltrana {

// Converts between a window state and a document, one function for each direction.
DiagramDocument DocumentOf(const WindowState& s) {
  DiagramDocument d;
  d.ThePage = s.ThePage;
  d.Params = s.Params;
  // Tests for curves only, so a diagram holding just data sets also gains the selected curve.
  d.Diagram = s.Diagram.Curves.empty() ? KeepingData(StartDiagram(s.Params), s.Diagram) : s.Diagram;
  d.View = s.View;
  return d;
}

WindowState DocumentOpened(const WindowState& s, const DiagramDocument& d) {
  // Starting from a copy of s carries over whatever the lines below do not assign.
  WindowState next = s;
  next.ThePage = d.ThePage;
  next.Params = d.Params;
  next.Params.CurrentFile = WorkingSampleFile(d.ThePage);
  next.Params.Shading.reset();
  next.Diagram = d.Diagram;
  next.View = d.View;
  next.Trace.reset();
  return next;
}

}  // namespace veltrana
