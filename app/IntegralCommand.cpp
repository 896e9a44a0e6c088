// SPDX-License-Identifier: GPL-2.0-or-later
// Add Integral (Shift+F6): the selected curve's running integral from the start of the X range,
// added to the diagram of page XY as the other Add commands add theirs, all its curves sampled anew.
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <QTabWidget>

#include "app/MainWindow.h"
#include "app/MainWindowPages.h"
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
  // As the other Add commands: page XY only.
  connect(PageControl1, &QTabWidget::currentChanged, this,
          [this] { AddIntegral1->setEnabled(ActivePage() == Page::XY); });
}

void TForm1::AddIntegral1Click() { AddCurveOf(SelectedIntegral); }

}  // namespace veltrana
