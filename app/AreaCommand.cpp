// SPDX-License-Identifier: GPL-2.0-or-later
// Area (F9): the integral of the selected curve function over the search interval, shown beside
// the status line and filled under its curve until the next diagram.
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>

#include "app/AccessibleParts.h"
#include "app/ElidedLabel.h"
#include "app/LongWork.h"
#include "app/MainWindow.h"
#include "app/MainWindowPages.h"
#include "app/ResultText.h"
#include "controls/LocaleSeparator.h"
#include "core/Errors.h"
#include "engine/AreaRequest.h"
#include "engine/WindowCommands.h"

namespace veltrana {

namespace {
// An error estimate: two significant digits in exponent form, with the locale's separator.
QString EstimateText(Extended e) {
  const char32_t separator = LocaleSeparator();
  QString text = QString::number(static_cast<double>(e), 'E', 1);
  return text.replace(QLatin1Char('.'), QString::fromUcs4(&separator, 1));
}

QString AreaText(const AreaResult& r, Real6 from, Real6 to) {
  QString text = QStringLiteral("Area %1 from %2 to %3, error estimate %4")
                     .arg(ResultText(Real6(r.Value)), ResultText(from), ResultText(to), EstimateText(r.ErrorEstimate));
  if (!r.ToleranceMet) text += QStringLiteral(": ") + QString::fromStdString(AreaShortfallText(r));
  return text;
}
}  // namespace

void TForm1::BuildAreaCommand() {
  Area1 = Diagram1->addAction(QStringLiteral("&Area"));
  Area1->setObjectName(QStringLiteral("Area1"));
  Area1->setShortcut(QKeySequence(Qt::Key_F9));
  connect(Area1, &QAction::triggered, this, &TForm1::Area1Click);
  // The area belongs to the curves of page XY, as the Add commands do.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { Area1->setEnabled(ActivePage() == Page::XY); });
  AreaLabel1 = new TElidedLabel(this);
  AreaLabel1->setObjectName(QStringLiteral("AreaLabel1"));
  NameValueLabel(AreaLabel1, "Area");
  statusBar()->addPermanentWidget(AreaLabel1);
}

void TForm1::Area1Click() {
  Command([this] {
    if (ActivePage() != Page::XY) throw RefusedError("Areas are taken on the diagram of page XY");
    const WindowState before = CurrentState();
    ReadSearchBoxes();
    const WorkingParameters& read = Params();
    AreaResult r;
    {
      LongWork work(this);
      work.Busy();
      r = RunArea(read);
    }
    AreaLabel1->setText(AreaText(r, read.SearchMin, read.SearchMax));
    const WindowState next = AreaShown(before, read);
    Params() = next.Params;
    Redraw(next.Params.CurrentFile, next.Diagram);
  });
}

void TForm1::ShowAreaOf(const std::optional<AreaShading>& shownBefore) {
  WorkingParameters& p = Params();
  if (!p.Shading) return ClearArea();
  const AreaShading& a = *p.Shading;
  if (shownBefore && shownBefore->Index == a.Index && shownBefore->TypedFormula == a.TypedFormula &&
      shownBefore->C == a.C && shownBefore->From == a.From && shownBefore->To == a.To && !AreaLabel1->text().isEmpty())
    return;
  // The area of the tinted curve, as Area took it: its function and coefficients, its interval.
  WorkingParameters q = p;
  q.CurveIndex = a.Index;
  q.CurveFormula = a.TypedFormula;
  q.CurveCoefficients = a.C;
  q.SearchMin = a.From;
  q.SearchMax = a.To;
  try {
    AreaLabel1->setText(AreaText(RunArea(q), a.From, a.To));
  } catch (const Error&) {
    ClearArea();
  }
}

void TForm1::ClearArea() {
  Params().Shading.reset();
  if (AreaLabel1) AreaLabel1->clear();
}

}  // namespace veltrana
