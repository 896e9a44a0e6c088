// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/ParameterTransfer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

#include "app/MainWindow.h"
#include "controls/EditR.h"
#include "controls/StringGridR.h"
#include "functions/ListFunctions.h"

namespace veltrana {

namespace {

// Copies the working parameters between the form's controls and a WorkingParameters, with Show and
// Read as the pair that each edit box goes through. At the start ParametersToControls fills the
// controls and also writes the section values into the parameters. Later displays are split in
// two: ShowDiagramParameters for what a diagram is made of, ShowAnalysisParameters for the point
// and search boxes. ControlsToParameters and ReadAnalysisParameters are their counterparts, and
// they assign field by field, so a read that throws leaves a mix of new and former values.
void Show(TEditR* box, Real6 value) { box->SetXVal(static_cast<float>(value.Value())); }
Real6 Read(TEditR* box) { return Real6(static_cast<Extended>(box->GetXVal())); }

// Coefficient n stands in grid row n, and ReadCoefficients relies on the same layout.
void ShowCoefficients(TStringGridR* grid, const Coefficients& c) {
  for (int row = 0; row < 10; ++row) grid->SetCellValue(0, row, static_cast<float>(c[row].Value()));
}
// Assigns row by row: if the cell of row 4 throws, c[0] to c[3] are already new and the rest are
// unchanged.
void ReadCoefficients(TStringGridR* grid, Coefficients& c) {
  for (int row = 0; row < 10; ++row) c[row] = Real6(static_cast<Extended>(grid->GetCellValue(0, row)));
}

// What a document or a step back shows again and the start shows first, in the order the start
// shows it: the sampling boxes, the sections, then the function's coefficients, lists and views.
void ShowSampling(TForm1& f, const WorkingParameters& p) {
  Show(f.EditR1, p.SampleX.Min);
  Show(f.EditR2, p.SampleX.Max);
  Show(f.EditR3, p.SampleX.Del);
  Show(f.EditR4, p.SampleY.Min);
  Show(f.EditR5, p.SampleY.Max);
  Show(f.EditR6, p.SampleY.Del);
}

void ShowSections(TForm1& f, const WorkingParameters& p) {
  Show(f.EditR9, p.SectionX);
  Show(f.EditR10, p.SectionY);
  Show(f.EditR11, p.SectionZ);
}

// The extremum method's box is shown only at the start: a diagram does not hold it.
void ShowFunctions(TForm1& f, const WorkingParameters& p, bool extremumMethod) {
  ShowCoefficients(f.StringGridR1, p.CurveCoefficients);
  ShowCoefficients(f.StringGridR2, p.SurfaceCoefficients);

  // The form's entries are set before ShowFormulaEntries, which takes its texts from them. A null
  // formula clears the entry but leaves the list's text as it was.
  f.CurveFormulaEntry = p.CurveFormula;
  f.SurfaceFormulaEntry = p.SurfaceFormula;
  ShowFormulaEntries(f);
  f.ListBox1->setCurrentRow(p.CurveIndex);
  f.ListBox2->setCurrentRow(p.SurfaceIndex);
  if (extremumMethod) f.ComboBox1->setCurrentIndex(p.ExtremumMethod);
  f.CheckBox1->setChecked(p.AllSections);

  QRadioButton* const views[] = {f.RadioButton1, f.RadioButton2, f.RadioButton3, f.RadioButton4};
  // ViewMode counts from 1, so 3 checks RadioButton3. A value outside 1 to 4 leaves the buttons
  // alone instead of indexing past the array.
  if (p.ViewMode >= 1 && p.ViewMode <= 4) views[p.ViewMode - 1]->setChecked(true);
}

}  // namespace

void ParametersToControls(TForm1& f, WorkingParameters& p) {
  ShowSampling(f, p);

  // Value's point starts at the lower ends of the sampling ranges; p.ValueX and p.ValueY are
  // neither shown nor changed here.
  Show(f.EditR7, p.SampleX.Min);
  Show(f.EditR8, p.SampleY.Min);

  // Replaces whatever sections p held, and must come before ShowSections, which shows p's values.
  // With X sampled from -10 to 10, the X section becomes -10.
  p.SectionX = p.SampleX.Min;
  p.SectionY = p.SampleY.Min;
  p.SectionZ = Real6();
  ShowSections(f, p);

  Show(f.EditR12, p.SearchMin);
  Show(f.EditR13, p.SearchMax);
  Show(f.EditR14, p.XError);
  Show(f.EditR15, p.YError);

  ShowFunctions(f, p, true);
}

void ControlsToParameters(TForm1& f, WorkingParameters& p) {
  p.SampleX.Min = Read(f.EditR1);
  p.SampleX.Max = Read(f.EditR2);
  p.SampleX.Del = Read(f.EditR3);
  p.SampleY.Min = Read(f.EditR4);
  p.SampleY.Max = Read(f.EditR5);
  p.SampleY.Del = Read(f.EditR6);

  // Read even while the boxes are greyed by "All section".
  p.SectionX = Read(f.EditR9);
  p.SectionY = Read(f.EditR10);
  p.SectionZ = Read(f.EditR11);

  ReadCoefficients(f.StringGridR1, p.CurveCoefficients);
  ReadCoefficients(f.StringGridR2, p.SurfaceCoefficients);

  p.CurveIndex = static_cast<std::uint8_t>(f.ListBox1->currentRow());
  p.SurfaceIndex = static_cast<std::uint8_t>(f.ListBox2->currentRow());
  // A null entry keeps the formula p already has instead of clearing it.
  if (f.CurveFormulaEntry) p.CurveFormula = f.CurveFormulaEntry;
  if (f.SurfaceFormulaEntry) p.SurfaceFormula = f.SurfaceFormulaEntry;
  p.AllSections = f.CheckBox1->isChecked();

  QRadioButton* const views[] = {f.RadioButton1, f.RadioButton2, f.RadioButton3, f.RadioButton4};
  // Turns the button's index back into the mode: RadioButton3 is index 2 and gives 3. With none
  // checked, ViewMode keeps its value.
  for (int i = 0; i < 4; ++i)
    if (views[i]->isChecked()) p.ViewMode = static_cast<std::uint8_t>(i + 1);
}

void ShowDiagramParameters(TForm1& f, const WorkingParameters& p) {
  ShowSampling(f, p);
  ShowSections(f, p);
  ShowFunctions(f, p, false);
}

void ShowAnalysisParameters(TForm1& f, const WorkingParameters& p) {
  // The same two boxes that ParametersToControls fills with the sampling minima; here they get the
  // point as held.
  Show(f.EditR7, p.ValueX);
  Show(f.EditR8, p.ValueY);
  Show(f.EditR12, p.SearchMin);
  Show(f.EditR13, p.SearchMax);
  Show(f.EditR14, p.XError);
  Show(f.EditR15, p.YError);
  f.ComboBox1->setCurrentIndex(p.ExtremumMethod);
}

void ReadAnalysisParameters(TForm1& f, WorkingParameters& p) {
  p.ValueX = Read(f.EditR7);
  p.ValueY = Read(f.EditR8);
  p.SearchMin = Read(f.EditR12);
  p.SearchMax = Read(f.EditR13);
  p.XError = Read(f.EditR14);
  p.YError = Read(f.EditR15);
  const int method = f.ComboBox1->currentIndex();
  // The index is -1 when nothing is chosen, and the cast would make that 255, so other values
  // leave the former method in place.
  if (method == 0 || method == 1) p.ExtremumMethod = static_cast<std::uint8_t>(method);
}

void ShowFormulaEntries(TForm1& f) {
  const auto show = [](QListWidget* list, int row, const std::shared_ptr<const Formula>& formula) {
    // item() gives null for a row the list does not have. A missing item or a null formula leaves
    // that list untouched, and the other list is still handled.
    if (QListWidgetItem* item = list->item(row); item && formula)
      item->setText(QString::fromStdString(FormulaListText(*formula)));
  };
  show(f.ListBox1, kCurveFormulaIndex, f.CurveFormulaEntry);
  show(f.ListBox2, kSurfaceFormulaIndex, f.SurfaceFormulaEntry);
}

}  // namespace veltrana
