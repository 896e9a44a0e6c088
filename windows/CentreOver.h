// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Places an auxiliary window over the middle of the main window before it is shown.
class QWidget;

namespace veltrana {

// top = whole-number part of (main top + main height * 0.5 - dialog height * 0.5), left likewise,
// all measured on the outer frames; at the first showing too (see WindowPlacement.h). The frame
// never starts above or left of the screen's area.
void CentreOver(QWidget* dialog, QWidget* mainWindow);

}  // namespace veltrana
