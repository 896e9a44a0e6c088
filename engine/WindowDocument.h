// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Save Document and Open Document as commands of the window's model: the document of a state,
// and the state a document opens.

#include "engine/DiagramDocument.h"
#include "engine/WindowState.h"

namespace veltrana {

// The whole window as a document: the page, the parameters (search boxes and Value's point among
// them), the diagram with its data sets (the selected curve alone when it has no curve) and the view.
DiagramDocument DocumentOf(const WindowState& s);

// The window a document opens: its page, parameters, diagram and view, drawn from the page's
// working file; no trace and no area. A version 1 document keeps the state's search boxes and
// Value's point (ParseDocument took them from the state's parameters).
WindowState DocumentOpened(const WindowState& s, const DiagramDocument& d);

}  // namespace veltrana
