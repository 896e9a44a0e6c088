// SPDX-License-Identifier: GPL-2.0-or-later
// Analysis > Fit to Data... (Ctrl+Shift+F) and Analysis > Residuals: the fit dialog over the
// diagram's data sets, and what its result does to the window, through the window's model.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/LongWork.h"
#include "app/MainWindow.h"
#include "app/ParameterTransfer.h"
#include "controls/NumberText.h"
#include "controls/StringGridR.h"
#include "core/Errors.h"
#include "engine/FitCommands.h"
#include "engine/FitSession.h"
#include "windows/CentreOver.h"
#include "windows/FitDialog.h"

namespace veltrana {

// Runs a fit from a modal dialog and carries its result into the window. The dialog calls back
// while it is open: one callback computes the fit, one adds the fitted curve to page XY, one puts
// the coefficients into the controls. Each change takes the state before, derives the state after
// and hands that to DrawState. lastFit_ links the parts: ShowFitted fills it, and the residuals
// can be shown only while FitShownIn still finds that fit in Model.Diagram.
void TForm1::BuildAnalysisMenu() {
  Analysis1 = menuBar()->addMenu(QStringLiteral("&Analysis"));
  Analysis1->setObjectName(QStringLiteral("Analysis1"));
  FitToData1 = Analysis1->addAction(QStringLiteral("&Fit to Data..."));
  FitToData1->setObjectName(QStringLiteral("FitToData1"));
  FitToData1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
  Residuals1 = Analysis1->addAction(QStringLiteral("&Residuals"));
  Residuals1->setObjectName(QStringLiteral("Residuals1"));
  Residuals1->setCheckable(true);
  Residuals1->setEnabled(false);
  connect(FitToData1, &QAction::triggered, this, &TForm1::FitToData1Click);
  // Connected to triggered, which setChecked does not emit, so the code below can set the check
  // mark without running the command again.
  connect(Residuals1, &QAction::triggered, this, &TForm1::Residuals1Click);
}

void TForm1::FitToData1Click() {
  Command([this] {
    // The model is the selected curve as the list and grid show it now.
    WorkingParameters read = Params();
    // Reads into a copy, so opening the dialog leaves Params() as it was.
    ControlsToParameters(*this, read);
    TFitDialog dialog(OfferFit(read, DiagramDataSets(Model.Diagram)), this);
    // The callbacks may hold the dialog by reference because the dialog itself keeps them and
    // exec() returns before it goes out of scope. Their Commands run nested in this one.
    dialog.RunFit = [this, &dialog](const FitRequest& request, std::shared_ptr<const MeasuredData> points) {
      LongWork work(&dialog, Progress, QStringLiteral("Fitting..."));
      work.Busy();
      return FitMeasuredData(request, *points, &work);
    };
    dialog.Fitted = [this, &dialog](const FitResult& r, std::shared_ptr<const MeasuredData> points,
                                    const std::string& name) {
      ShowFitted(dialog.Offer().Model, r, std::move(points), name);
    };
    dialog.UseCoefficients = [this](const FitResult& r) { return UseFitCoefficients(r); };
    CentreOver(&dialog, this);
    dialog.exec();
  });
}

std::optional<Coefficients> TForm1::UseFitCoefficients(const FitResult& r) {
  // Stays empty unless the command reaches its last step, which tells the caller whether the
  // coefficients were taken over.
  std::optional<Coefficients> held;
  Command([this, &r, &held] {
    CheckFitInsideGrid(r);
    const WindowState before = CurrentState();
    ControlsToParameters(*this, Params());
    // A cell holds the digits it shows, and the next diagram reads them back.
    const TStringGridR* grid = StringGridR1;
    // Formats the value as the grid would and parses that text back. If a cell shows 1.235 for
    // 1.23456, the state gets 1.235 too, so the next reading of the grid changes nothing. Both
    // directions name '.' as the decimal sign, since the text must parse as it was written.
    const auto asGridHolds = [grid](Extended v) {
      const std::string shown = FormatNumber(static_cast<float>(v), grid->F1(), grid->F2(), U'.');
      return Real6(static_cast<Extended>(ParseNumber(shown, U'.')));
    };
    const WindowState after = CoefficientsUsed(before, Params(), r, asGridHolds);
    ShowDiagramParameters(*this, after.Params);
    DrawState(after, before.Params.CurrentFile, false);
    held = after.Params.CurveCoefficients;
  });
  return held;
}

void TForm1::ShowFitted(const FitModel& model, const FitResult& r, std::shared_ptr<const MeasuredData> points,
                        const std::string& dataName) {
  Command([this, &model, &r, &points, &dataName] {
    // The fitted curve belongs to the diagram of page XY, which holds the data.
    SetActivePage(Page::XY);
    // Taken after the switch to page XY but before the controls are read into Params(), so the
    // step below gets both the old state and the new parameters.
    const WindowState before = CurrentState();
    ControlsToParameters(*this, Params());
    const DiagramCurve fitted = FittedCurve(Params(), r, dataName);
    // Keeps the very curve that is added below, as FitShownIn looks for it later, and shares
    // ownership of the points so that they outlive the dialog.
    lastFit_ = FitOfWindow{model, r, points, fitted};
    const WindowState after = FitCurveAdded(before, Params(), fitted);
    DrawState(after, before.Params.CurrentFile, true);
  });
  UpdateResidualsAction();
  Residuals1->setChecked(Model.Residuals.has_value());
}

void TForm1::UpdateResidualsAction() {
  if (!Residuals1) return;
  const bool shown = lastFit_ && FitShownIn(Model.Diagram, lastFit_->Curve, lastFit_->Data.get());
  // Stays enabled while residuals are shown, even if the fit is no longer found, so that they can
  // still be hidden.
  Residuals1->setEnabled(shown || Model.Residuals.has_value());
}

void TForm1::ShowResiduals(bool shown) {
  Command([this, shown] {
    // The residuals stand in the place of page XY's diagram.
    if (ActivePage() != Page::XY) return;
    // Only showing needs a fit; hiding goes through without one.
    if (shown && !(lastFit_ && FitShownIn(Model.Diagram, lastFit_->Curve, lastFit_->Data.get())))
      throw RefusedError(kNoFitShownText);
    const WindowState before = CurrentState();
    const WindowState after =
        shown ? ResidualsShown(before, MakeResidualsView(FitResidualPoints(lastFit_->Model, lastFit_->Result,
                                                                           *lastFit_->Data)))
              : ResidualsHidden(before);
    DrawState(after, before.Params.CurrentFile, false);
  });
  // A click has already flipped the check mark, so it is set again from the model, which also
  // covers a request that was refused or ignored.
  Residuals1->setChecked(Model.Residuals.has_value());
}

void TForm1::Residuals1Click() { ShowResiduals(!Model.Residuals.has_value()); }

}  // namespace veltrana
