// SPDX-License-Identifier: GPL-2.0-or-later
// Add Integral (Shift+F6): the selected curve's running integral from the start of the X range,
// added to the diagram of page XY and sampled with all its curves anew.
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "app/FileCommandNames.h"
#include "app/MainWindow.h"
#include "app/ParameterTransfer.h"
#include "core/Errors.h"
#include "engine/DiagramCurves.h"

namespace veltrana {

void TForm1::BuildIntegralCommand() {
  AddIntegral1 = new QAction(QStringLiteral("Add &Integral"), this);
  AddIntegral1->setObjectName(QStringLiteral("AddIntegral1"));
  AddIntegral1->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
  // Beside the derivatives in the Diagram menu.
  const QList<QAction*> items = Diagram1->actions();
  const qsizetype at = items.indexOf(AddSecondDerivative1);
  Diagram1->insertAction(at >= 0 ? items.value(at + 1) : nullptr, AddIntegral1);
  connect(AddIntegral1, &QAction::triggered, this, &TForm1::AddIntegral1Click);
}

void TForm1::AddIntegral1Click() {
  Command([this] {
    if (ActivePage() != Page::XY) throw RefusedError("Curves are added to the diagram of page XY");
    WorkingParameters& p = Params();
    // A full diagram is refused before anything changes.
    (void)WithCurve(TheDiagram, p, SelectedIntegral(p));
    ControlsToParameters(*this, p);
    const CurveDiagram next = WithCurve(TheDiagram, p, SelectedIntegral(p));
    const std::string previous = p.CurrentFile;
    p.CurrentFile = DefaultSampleFile(Page::XY).toStdString();
    WriteAndDraw(p.CurrentFile, previous, next);
    TheDiagram = next;
  });
}

}  // namespace veltrana
