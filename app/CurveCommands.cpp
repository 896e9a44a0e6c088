// SPDX-License-Identifier: GPL-2.0-or-later
// The typed formulas of the two lists and the curves added to a diagram: Add Curve, Add
// Derivative and Add Second Derivative, each sampling all the diagram's curves anew.
#include <QAction>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>

#include "app/FileCommandNames.h"
#include "app/MainWindow.h"
#include "app/MainWindowPages.h"
#include "app/ParameterTransfer.h"
#include "controls/ErrorReporter.h"
#include "engine/DiagramCurves.h"
#include "engine/WindowCommands.h"
#include "functions/FormulaParser.h"
#include "functions/ListFunctions.h"
#include "windows/Dialogs.h"

namespace veltrana {

namespace {
const QString kOpenedCurvesQuestion = QStringLiteral(
    "The curves of the file opened are not kept: the diagram starts again with the selected curve, "
    "and the new curve is added to it.\nGo on?");

QAction* CurveItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(shortcut);
  return action;
}
}  // namespace

void TForm1::BuildCurveMenu() {
  Diagram1->addSeparator();
  Formula1 = CurveItem(Diagram1, "Formula1", QStringLiteral("&Formula..."), QKeySequence(Qt::Key_F4));
  AddCurve1 = CurveItem(Diagram1, "AddCurve1", QStringLiteral("Add &Curve"), QKeySequence(Qt::Key_F5));
  AddDerivative1 = CurveItem(Diagram1, "AddDerivative1", QStringLiteral("Add &Derivative"), QKeySequence(Qt::Key_F6));
  AddSecondDerivative1 =
      CurveItem(Diagram1, "AddSecondDerivative1", QStringLiteral("Add S&econd Derivative"), QKeySequence(Qt::Key_F7));
  connect(Formula1, &QAction::triggered, this, &TForm1::Formula1Click);
  connect(AddCurve1, &QAction::triggered, this, &TForm1::AddCurve1Click);
  connect(AddDerivative1, &QAction::triggered, this, &TForm1::AddDerivative1Click);
  connect(AddSecondDerivative1, &QAction::triggered, this, &TForm1::AddSecondDerivative1Click);
  // Curves are added to the diagram of page XY only: on page XYZ the three are disabled.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    for (QAction* add : {AddCurve1, AddDerivative1, AddSecondDerivative1}) add->setEnabled(ActivePage() == Page::XY);
  });
  // The formula entries stand after the catalogue's; a double click on one types its formula.
  ListBox1->addItem(QString());
  ListBox2->addItem(QString());
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (ListBox1->row(item) == kCurveFormulaIndex) TypeFormula(Page::XY);
  });
  connect(ListBox2, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (ListBox2->row(item) == kSurfaceFormulaIndex) TypeFormula(Page::XYZ);
  });
}

void TForm1::Formula1Click() { TypeFormula(ActivePage()); }

void TForm1::TypeFormula(Page page) {
  Command([this, page] {
    const bool curve = page == Page::XY;
    std::shared_ptr<const Formula>& entry = curve ? CurveFormulaEntry : SurfaceFormulaEntry;
    QString shown = entry ? QString::fromStdString(entry->Text) : QString();
    int caret = 0;
    // A text that does not parse is refused and typed again, from where it failed; the entry
    // keeps its formula until one parses or the dialog is cancelled.
    for (;;) {
      const auto text = Dialogs().FormulaText(this, curve ? QStringLiteral("Y=") : QStringLiteral("Z="), shown, caret);
      if (!text) return;
      const QString trimmed = text->trimmed();
      try {
        entry = CompileFormula(trimmed.toStdString(), curve ? FormulaVariables::X : FormulaVariables::XY);
        break;
      } catch (const std::exception& e) {
        ReportError(e.what());
        shown = *text;
        // Columns count the characters of the trimmed text; the blanks cut off in front come first.
        int lead = 0;
        while (lead < shown.size() && shown.at(lead).isSpace()) ++lead;
        const auto* fault = dynamic_cast<const FormulaError*>(&e);
        caret = fault ? fault->Column() + lead : 0;
      }
    }
    ShowFormulaEntries(*this);
    QListWidget* list = curve ? ListBox1 : ListBox2;
    list->setCurrentRow(curve ? kCurveFormulaIndex : kSurfaceFormulaIndex);
  });
}

void TForm1::AddCurve1Click() { AddCurveWith(0); }
void TForm1::AddDerivative1Click() { AddCurveWith(1); }
void TForm1::AddSecondDerivative1Click() { AddCurveWith(2); }

void TForm1::AddCurveWith(std::uint8_t derivative) {
  AddCurveOf([derivative](const WorkingParameters& p) { return SelectedCurve(p, derivative); });
}

void TForm1::AddCurveOf(const std::function<DiagramCurve(const WorkingParameters&)>& selected) {
  Command([this, &selected] {
    if (ActivePage() != Page::XY) return;  // disabled there
    if (OpenedCurvesShown() && !Dialogs().AskYesNo(this, kOpenedCurvesQuestion)) return;
    // A full diagram is refused before anything changes: it keeps its curves, its file, its
    // picture and the parameters.
    (void)WithCurve(Model.Diagram, Params(), selected(Params()));
    // A curve that cannot be sampled is not kept: the diagram stays as it was drawn.
    ModelCommand([&](const WindowState& s, const WorkingParameters& read) { return CurveAdded(s, read, selected(read)); });
  });
}

}  // namespace veltrana
