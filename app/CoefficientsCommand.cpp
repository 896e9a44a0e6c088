// SPDX-License-Identifier: GPL-2.0-or-later
// Diagram > Coefficients... (F8): the live coefficients window of the page shown.
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "app/LiveCoefficients.h"
#include "app/MainWindow.h"

namespace veltrana {

void TForm1::BuildCoefficientsMenu() {
  Live = new LiveCoefficients(*this);
  Coefficients1 = Diagram1->addAction(QStringLiteral("Coefficie&nts..."));
  Coefficients1->setObjectName(QStringLiteral("Coefficients1"));
  Coefficients1->setShortcut(QKeySequence(Qt::Key_F8));
  connect(Coefficients1, &QAction::triggered, this, &TForm1::Coefficients1Click);
}

void TForm1::Coefficients1Click() { Live->Open(); }

}  // namespace veltrana
