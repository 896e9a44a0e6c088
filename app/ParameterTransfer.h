// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Moving the working parameters into the main window's controls and back, control by control in
// a fixed order. Every number passes through a real-number control in single precision.
#include "engine/Parameters.h"

namespace veltrana {

class TForm1;

// Shows the parameters in the controls (once, while the window is created); also sets the three
// section values from the sampling ranges.
void ParametersToControls(TForm1& form, WorkingParameters& p);

// Reads the sampling, section, coefficient, function and view controls into the parameters. A box
// that is not a number stops it there; what was read before keeps its new value.
void ControlsToParameters(TForm1& form, WorkingParameters& p);

// Shows the window's typed formulas as the last entries of the two lists.
void ShowFormulaEntries(TForm1& form);

}  // namespace veltrana
