// SPDX-License-Identifier: GPL-2.0-or-later
// Creation of the main window, the Diagram command and its twin the picture click, the
// "All section" switch, and the commands that show the auxiliary windows.
#include <QCheckBox>
#include <QRadioButton>

#include "app/FileCommandNames.h"
#include "app/LongWork.h"
#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "app/ParameterTransfer.h"
#include "app/ResultText.h"
#include "engine/DiagramCurves.h"
#include "engine/Pipeline.h"
#include "engine/SampleRequests.h"
#include "engine/WindowCommands.h"
#include "controls/EditR.h"
#include "plot/Mapping.h"
#include "windows/AboutBox.h"
#include "windows/CentreOver.h"
#include "windows/FormED.h"
#include "windows/FormSC.h"

namespace veltrana {

void TForm1::FormCreate() {
  Command([this] {
    WorkingParameters& p = Params();
    PictureFileProposal = kDefaultPictureFile;
    p.ThePanes = ComputePanes(Image1->width(), Image1->height());
    ParametersToControls(*this, p);
    Model.Diagram = StartDiagram(p);

    SetActivePage(Page::XYZ);
    ClearResults();
    WriteSampleFile(Page::XYZ, "FN2001.rlt", p);

    SetActivePage(Page::XY);
    ClearResults();
    WriteSampleFile(Page::XY, "FN1001.rlt", p, Model.Diagram);

    SetupCanvas(Image1->Canvas());
    Redraw("FN1001.rlt");  // page "XY" is active
    p.CurrentFile = "FN1001.rlt";
  });
}

void TForm1::Redraw(const std::string& fileName) { Redraw(fileName, Model.Diagram); }

void TForm1::Redraw(const std::string& fileName, const CurveDiagram& diagram) {
  LongWork work(this);
  if (LongToDraw(fileName)) work.Busy();
  Image1->Drawing.reset();
  Image1->Description.clear();
  ShowViewLine();  // empty while nothing is drawn, and after a drawing that failed
  if (ActivePage() == Page::XY && Model.Residuals) {
    // The residuals have no sample file: nothing to export as a drawing, read or zoom.
    const ResidualsView& r = *Model.Residuals;
    RenderResidualsView(Image1->Canvas(), Params(), r);
    Image1->Description = QStringLiteral("%1, %2 points; X from %3 to %4, Y from %5 to %6")
                              .arg(QString::fromStdString(r.Points->Name), QString::number(r.Points->Size()),
                                   ResultText(r.Axes.X.Min), ResultText(r.Axes.X.Max), ResultText(r.Axes.Y.Min),
                                   ResultText(r.Axes.Y.Max));
    ShowViewLine();
    return;
  }
  const std::optional<ViewRanges> view = ActivePage() == Page::XY ? Model.View : std::nullopt;
  // A view past the sampled range is drawn from its own samples, in memory.
  const std::string shown = FileForView(fileName, diagram);
  viewHeader_ = RenderShownDiagram(Image1->Canvas(), ActivePage(), shown, Params(), diagram, view);
  Image1->Drawing = DiagramSource{ActivePage(), Params(), shown, diagram, view};
  ShowViewLine();
}

void TForm1::Button1Click() { ModelCommand(Diagrammed); }

// Gives the picture the focus (its press did) and draws the same diagram again.
void TForm1::Image1Click() { ModelCommand(Clicked); }

void TForm1::CheckBox1Click() {
  // Only the controls change; the flag is read at the next diagram.
  const bool enabled = !CheckBox1->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, RadioButton3, RadioButton4, EditR9,
                                                    EditR10, EditR11})
    w->setEnabled(enabled);
}

void TForm1::SystemCoord1Click() {
  Command([this] {
    TFormSC* formSC = auxiliary_.FormSC();
    if (!formSC) return;
    CentreOver(formSC, this);
    const WindowState before = CurrentState();
    formSC->exec();
    if (!Params().AxesAccepted) return;
    const WindowState next = AxesChosen(before, Params());
    DrawState(next, before.Params.CurrentFile, false);
  });
}

void TForm1::EditionFile1Click() {
  Command([this] {
    TFormED* formED = auxiliary_.FormED();
    if (!formED) return;
    CentreOver(formED, this);
    formED->exec();
  });
}

void TForm1::About1Click() {
  Command([this] {
    TAboutBox* aboutBox = auxiliary_.AboutBox();
    if (!aboutBox) return;
    aboutBox->PlaceOnScreen();
    aboutBox->exec();
  });
}

}  // namespace veltrana
