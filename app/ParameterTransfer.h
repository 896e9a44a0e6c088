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

// Shows the parameters a diagram is made of as they are held, the sections among them: the
// sampling ranges, the sections, the coefficients, the lists, "All section" and the view. Value's
// point and the search boxes keep what they show.
void ShowDiagramParameters(TForm1& form, const WorkingParameters& p);

// Shows Value's point and the search boxes, with the method of Extremum.
void ShowAnalysisParameters(TForm1& form, const WorkingParameters& p);

// Reads back what ShowAnalysisParameters shows; the method only while one of the two is chosen.
void ReadAnalysisParameters(TForm1& form, WorkingParameters& p);

// Shows the window's typed formulas as the last entries of the two lists.
void ShowFormulaEntries(TForm1& form);

}  // namespace veltrana
