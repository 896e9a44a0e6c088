// SPDX-License-Identifier: GPL-2.0-or-later
// Analysis > Fit to Data... through the real window: the dialog over the diagram's points, a fit
// with its table, Use these coefficients inside and outside the grid's range (one step to undo),
// the fitted curve over the points, and the residuals view switched to and back, pixel for pixel.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "controls/StringGridR.h"
#include "core/WorkProgress.h"
#include "engine/FitCommands.h"
#include "engine/DiagramView.h"
#include "engine/FitSession.h"
#include "engine/WindowCommands.h"
#include "fitting/Fit.h"
#include "plot/CurvePlot.h"
#include "plot/DataMarkers.h"
#include "tests/support/MainWindowCase.h"
#include "windows/DataColumnsDialog.h"
#include "windows/FitDialog.h"

using namespace veltrana;
using namespace veltrana::test;

namespace {

QRgb Rgb(Color c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// y = 2x + 1 at x = 0..9, every other point 0.1 above and below: the line fits with A = 2, B = 1
// within a few thousandths.
std::shared_ptr<const MeasuredData> LinePoints() {
  auto d = std::make_shared<MeasuredData>();
  d->Name = "line.txt";
  for (int i = 0; i < 10; ++i) {
    d->X.push_back(i);
    d->Y.push_back(2.0L * i + 1 + (i % 2 ? 0.1L : -0.1L));
  }
  return d;
}

FitResult ResultOf(Extended a, Extended b) {
  FitResult r;
  r.Values = {a, b, 0, 0, 0, 0, 0, 0, 0, 0};
  r.Fitted = 0b11;
  r.StandardErrors = {0.01L, 0.02L, 0, 0, 0, 0, 0, 0, 0, 0};
  r.Dof = 8;
  return r;
}

}  // namespace

class FitWindowTest : public MainWindowCase {
  Q_OBJECT

  // The typed formula (A*X+B) selected, the line's points in the diagram.
  void WithLinePoints(const QString& formula = QStringLiteral("A*X+B")) {
    TForm1& f = *form;
    dialogs->formulaAnswers = {formula};
    f.Formula1->trigger();
    f.Button1->click();
    // The points come in as the user brings them, by File > Open Data..., from a file of columns.
    QFile file(QStringLiteral("line.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const std::shared_ptr<const MeasuredData> points = LinePoints();
    for (std::size_t i = 0; i < points->Size(); ++i)
      file.write(QByteArray::number(double(points->X[i])) + ' ' + QByteArray::number(double(points->Y[i]), 'f', 1) + '\n');
    file.close();
    dialogs->openAnswers = {QDir::current().absoluteFilePath(QStringLiteral("line.txt"))};
    dialogs->dataAnswers = {DataChoice{}};
    f.OpenData1->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    QCOMPARE(f.TheDiagram().Data.size(), std::size_t{1});
  }

  // The line's points fitted with A*X+B and the fit's curve drawn over them, as the dialog does.
  FitResult FitTheLine() {
    const std::shared_ptr<const MeasuredData> points = form->TheDiagram().Data.front().Points;
    const FitModel model = FitModel::OfFormula(Params().CurveFormula);
    FitRequest request;
    request.Model = model;
    request.Start = GridStart(Params());
    request.Vary = 0b11;
    const FitResult r = FitMeasuredData(request, *points);
    form->ShowFitted(model, r, points, points->Name);
    return r;
  }

  // Runs the dialog of Fit to Data..., handing it to `act` once it shows; `act` closes it.
  void WithFitDialog(const std::function<void(TFitDialog&)>& act) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TFitDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      seen = true;
      act(*dialog);
      dialog->reject();
    });
    form->FitToData1->trigger();
    QVERIFY(seen);
  }

 private slots:
  void init() { QVERIFY(StartCaseWithWindow()); }
  void cleanup() { EndCase(); }

  void theCommandHasAShortcutOfItsOwn() {
    TForm1& f = *form;
    QCOMPARE(f.Analysis1->title(), QStringLiteral("&Analysis"));
    QCOMPARE(f.FitToData1->text(), QStringLiteral("&Fit to Data..."));
    const QKeySequence keys = f.FitToData1->shortcut();
    QCOMPARE(keys, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    for (QAction* a : f.findChildren<QAction*>())
      if (a != f.FitToData1) QVERIFY2(!a->shortcuts().contains(keys), qPrintable(a->objectName()));
  }

  void withoutDataTheDialogSaysHowToOpenData() {
    WithFitDialog([](TFitDialog& d) {
      QVERIFY(d.NoDataLabel->isVisibleTo(&d));
      QCOMPARE(d.NoDataLabel->text(), QString::fromLatin1(kNoDataToFitText));
      QVERIFY(d.NoDataLabel->text().contains(QStringLiteral("File > Open Data...")));
      QVERIFY(!d.FitButton->isEnabled());
    });
    QVERIFY(errors->messages.isEmpty());
  }

  // The whole road: the dialog's defaults, a fit, its table as a reader gets it, its curve drawn
  // over the points, then its coefficients into the grid.
  void theDialogFitsDrawsTheFitAndUsesItsCoefficients() {
    WithLinePoints();
    TForm1& f = *form;
    const std::size_t curves = f.TheDiagram().Curves.size();
    WithFitDialog([&](TFitDialog& d) {
      QCOMPARE(d.ModelLabel->text(), QStringLiteral("Y=A*X+B"));
      QCOMPARE(d.DataBox->currentText(), QStringLiteral("line.txt"));
      QVERIFY(d.Vary[0]->isChecked() && d.Vary[1]->isChecked() && !d.Vary[2]->isChecked());
      d.FitButton->click();
      QVERIFY2(d.FailureLabel->text().isEmpty(), qPrintable(d.FailureLabel->text()));
      QVERIFY(d.Result());
      QVERIFY(std::fabs(d.Result()->Values[0] - 2) < 0.05L);
      QVERIFY(std::fabs(d.Result()->Values[1] - 1) < 0.2L);
      QCOMPARE(d.ResultTable->rowCount(), 2);
      QCOMPARE(d.ResultTable->item(0, 0)->text(), QStringLiteral("A"));
      QCOMPARE(d.ResultTable->accessibleName(), QStringLiteral("Fitted coefficients"));
      QVERIFY(!d.ResultTable->accessibleDescription().isEmpty());
      const QString spoken = d.ResultTable->item(0, 2)->data(Qt::AccessibleTextRole).toString();
      QVERIFY2(spoken.startsWith(QStringLiteral("A standard error ")), qPrintable(spoken));
      QVERIFY(d.FiguresLabel->text().contains(QStringLiteral("Degrees of freedom: 8")));
      QCOMPARE(d.CorrelationTable->rowCount(), 2);
      d.UseButton->click();
    });
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    QCOMPARE(f.TheDiagram().Curves.size(), curves + 1);
    QCOMPARE(f.TheDiagram().Curves.back().Name, std::string("Fit to line.txt"));
    QVERIFY(f.Residuals1->isEnabled());
    // Each cell holds its four decimals: what the next diagram reads back is what the parameters hold.
    const FitResult& r = f.LastFit()->Result;
    for (int row = 0; row < 2; ++row) {
      const float held = std::round(static_cast<float>(r.Values[row]) * 10000) / 10000;
      QCOMPARE(f.StringGridR1->GetCellValue(0, row), held);
      QCOMPARE(Params().CurveCoefficients[row], Real6(static_cast<Extended>(held)));
    }
  }

  // Cancel in the fit's progress ends the fit and nothing else: no error, no result, no curve, and
  // the dialog and the window go on.
  void cancelEndsTheFitAlone() {
    WithLinePoints();
    TForm1& f = *form;
    f.Progress = ProgressTiming{0, 0};
    const std::size_t curves = f.TheDiagram().Curves.size();
    bool cancelled = false;
    WithFitDialog([&](TFitDialog& d) {
      // Looks for the progress at every turn of the events until it shows (the busy cursor's
      // flush turns them once before).
      QTimer looking;
      QObject::connect(&looking, &QTimer::timeout, [&] {
        for (auto* progress : d.findChildren<QProgressDialog*>())
          if (progress->isVisible() && !cancelled) {
            progress->cancel();
            cancelled = true;
            looking.stop();
          }
      });
      looking.start(0);
      d.FitButton->click();
      looking.stop();
      QVERIFY(cancelled);
      QVERIFY(!d.Result());
      QVERIFY(!d.UseButton->isEnabled());
      QVERIFY(d.FailureLabel->text().isEmpty());
      // A second fit, with no Cancel, goes through.
      f.Progress = ProgressTiming{};
      d.FitButton->click();
      QVERIFY(d.Result());
    });
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    QCOMPARE(f.TheDiagram().Curves.size(), curves + 1);
  }

  // A fit that fails is told in the dialog with its reason; nothing is drawn or can be used.
  void aFailureIsToldInTheDialog() {
    WithLinePoints(QStringLiteral("ln(A*X-100)+B"));
    TForm1& f = *form;
    const std::size_t curves = f.TheDiagram().Curves.size();
    WithFitDialog([](TFitDialog& d) {
      d.FitButton->click();
      QVERIFY(!d.Result());
      QVERIFY(d.FailureLabel->isVisibleTo(&d));
      QVERIFY2(d.FailureLabel->text().startsWith(QStringLiteral("The fit failed: The model cannot be evaluated")),
               qPrintable(d.FailureLabel->text()));
      QVERIFY(!d.UseButton->isEnabled());
      QVERIFY(!d.ResultTable->isVisibleTo(&d));
    });
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(f.TheDiagram().Curves.size(), curves);
    QVERIFY(!f.Residuals1->isEnabled());
  }

  void aBoundKeepsACoefficientInside() {
    WithLinePoints();
    WithFitDialog([](TFitDialog& d) {
      d.HighBoxes[0]->setText(QStringLiteral("1.5"));
      d.FitButton->click();
      QVERIFY(d.Result());
      QVERIFY(d.Result()->Values[0] <= 1.5L);
    });
  }

  void useTheseCoefficients_data() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<QString>("message");
    QTest::newRow("inside") << 2.5 << -999.5 << QString();
    QTest::newRow("more digits than a cell shows") << 2.123456789 << 0.000049 << QString();
    QTest::newRow("at the stepping range's end") << 1000.0 << -1000.0 << QString();
    // Past the stepping keys' range the cells hold the values as typed ones (Thurber, Bennett5).
    QTest::newRow("Thurber's A") << 1288.1 << 1.0 << QString();
    QTest::newRow("Bennett5's A") << -2523.5 << 46.7 << QString();
    const QString range = QStringLiteral(" is out of range; the grid takes -3.402823466e+38 to 3.402823466e+38");
    QTest::newRow("A above") << 3.5e38 << 1.0 << QStringLiteral("Coefficients A: '3.5e+38'") + range;
    QTest::newRow("B below") << 1.0 << -1e300 << QStringLiteral("Coefficients B: '-1e+300'") + range;
  }
  void useTheseCoefficients() {
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(QString, message);
    TForm1& f = *form;
    const Coefficients before = Params().CurveCoefficients;
    const float shownA = f.StringGridR1->GetCellValue(0, 0);
    const std::size_t steps = f.History.UndoSteps();
    f.UseFitCoefficients(ResultOf(a, b));
    if (!message.isEmpty()) {
      QCOMPARE(errors->messages, QStringList{message});
      QCOMPARE(Params().CurveCoefficients, before);
      QCOMPARE(f.StringGridR1->GetCellValue(0, 0), shownA);
      QCOMPARE(f.History.UndoSteps(), steps);
      return;
    }
    QVERIFY(errors->messages.isEmpty());
    // The cells show four decimals and hold what they show; so do the parameters.
    const float heldA = static_cast<float>(std::round(a * 10000) / 10000);
    const float heldB = static_cast<float>(std::round(b * 10000) / 10000);
    QCOMPARE(f.StringGridR1->GetCellValue(0, 0), heldA);
    QCOMPARE(f.StringGridR1->GetCellValue(0, 1), heldB);
    QCOMPARE(Params().CurveCoefficients[0], Real6(static_cast<Extended>(heldA)));
    QCOMPARE(Params().CurveCoefficients[1], Real6(static_cast<Extended>(heldB)));
    QCOMPARE(Params().CurveCoefficients[2], before[2]);
    QCOMPARE(f.History.UndoSteps(), steps + 1);
    f.Undo1->trigger();
    QCOMPARE(Params().CurveCoefficients, before);
    QCOMPARE(f.StringGridR1->GetCellValue(0, 0), shownA);
  }

  // Misra1a's B as a fit gives it has more digits than a cell's four decimals: after Use these
  // coefficients the dialog names it with both values, and the fitted curve keeps the fit's.
  void theDialogTellsWhatTheGridRounds() {
    WithLinePoints();
    TForm1& f = *form;
    WithFitDialog([&](TFitDialog& d) {
      FitResult r = ResultOf(238.942, 0.000550156430);
      r.StandardErrors[1] = 0.0000072;
      d.ShowResult(r);
      QVERIFY(d.GridNoticeLabel->isHidden());
      d.UseButton->click();
      QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
      QCOMPARE(f.StringGridR1->GetCellValue(0, 1), 0.0006f);
      QCOMPARE(d.GridNoticeLabel->text(),
               QStringLiteral("The grid holds B as 0.0006 (fitted 0.00055015643); the curve \"Fit to line.txt\" keeps "
                              "the fitted values."));
      QVERIFY(!d.GridNoticeLabel->isHidden());
      QCOMPARE(d.GridNoticeLabel->accessibleDescription(), d.GridNoticeLabel->text());
      // A result the grid holds well says nothing.
      d.ShowResult(ResultOf(2.5, -1.25));
      d.UseButton->click();
      QVERIFY(d.GridNoticeLabel->isHidden());
    });
  }

  // The dialog gives rows only to the coefficients the model reads; the polynomial's degree shows
  // as fixed, without a tick.
  void theRowsAreTheModelsCoefficients_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two") << QStringLiteral("A*X+B") << QStringLiteral("AB");
    QTest::newRow("C and J") << QStringLiteral("J*X+C") << QStringLiteral("CJ");
    QTest::newRow("the polynomial of degree 2") << QString() << QStringLiteral("ABCD");
  }
  void theRowsAreTheModelsCoefficients() {
    QFETCH(QString, formula);
    QFETCH(QString, shown);
    if (!formula.isEmpty()) {
      WithLinePoints(formula);
    } else {
      WithLinePoints();
      form->ListBox1->setCurrentRow(0);
      form->StringGridR1->SetCellValue(0, 0, 2);
    }
    WithFitDialog([&](TFitDialog& d) {
      for (int i = 0; i < 10; ++i) {
        const bool row = shown.contains(QChar('A' + i));
        QCOMPARE(d.Vary[i]->isHidden(), !row);
        QCOMPARE(d.StartLabels[i]->isHidden(), !row);
        QCOMPARE(d.LowBoxes[i]->isHidden(), !row);
        QCOMPARE(d.HighBoxes[i]->isHidden(), !row);
        if (row) QCOMPARE(d.LowBoxes[i]->accessibleName(), QStringLiteral("Low bound of ") + QChar('A' + i));
      }
      const bool polynomial = formula.isEmpty();
      QCOMPARE(d.Vary[0]->isEnabled(), !polynomial);
      QCOMPARE(d.Vary[0]->isChecked(), shown.startsWith(QLatin1Char('A')) && !polynomial);
      if (polynomial) {
        QCOMPARE(d.StartLabels[0]->text(), QStringLiteral("2"));
        QVERIFY(d.Vary[1]->isChecked() && d.Vary[2]->isChecked() && d.Vary[3]->isChecked());
        QVERIFY(!d.LowBoxes[0]->isEnabled());
      }
    });
  }

  void residualsViewSwitchesToAndBack() {
    WithLinePoints();
    TForm1& f = *form;
    const std::shared_ptr<const MeasuredData> points = LinePoints();
    const FitModel model = FitModel::OfFormula(Params().CurveFormula);
    FitRequest request;
    request.Model = model;
    const FitResult r = FitMeasuredData(request, *points);
    f.ShowFitted(model, r, points, points->Name);
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    const QImage fitted = f.Image1->Picture().copy();
    QVERIFY(!f.Residuals1->isChecked());

    f.Residuals1->trigger();
    QVERIFY(f.Residuals());
    QVERIFY(f.Residuals1->isChecked());
    const QImage residuals = f.Image1->Picture().copy();
    QVERIFY(residuals != fitted);
    // A screen reader is told what the picture shows now.
    const auto description = [&] { return QAccessible::queryAccessibleInterface(f.Image1)->text(QAccessible::Description); };
    QVERIFY2(description().startsWith(QStringLiteral("Residuals of line.txt, 10 points; X from ")), qPrintable(description()));
    // A marker at each residual y - f(x), on the residuals' own axes, which hold every one.
    const ResidualsView& view = *f.Residuals();
    QCOMPARE(view.Points->Size(), points->Size());
    const Mapping2D m = MappingOfView(Params().ThePanes[1], view.Axes);
    for (std::size_t i = 0; i < points->Size(); ++i) {
      const Extended expected = points->Y[i] - (r.Values[0] * points->X[i] + r.Values[1]);
      QVERIFY(std::fabs(view.Points->Y[i] - expected) < 1e-12L);
      QVERIFY(expected > view.Axes.Y.Min.Value() && expected < view.Axes.Y.Max.Value());
      const PixelPoint c = m.ToPixel(points->X[i], expected);
      int marked = 0;
      for (int dx = -kMarkerHalf; dx <= kMarkerHalf; ++dx)
        for (int dy = -kMarkerHalf; dy <= kMarkerHalf; ++dy)
          marked += residuals.pixel(int(c.X) + dx, int(c.Y) + dy) == Rgb(CurveColors[0]);
      QVERIFY2(marked >= 8, qPrintable(QString::number(i)));
    }

    f.Residuals1->trigger();
    QVERIFY(!f.Residuals());
    QCOMPARE(f.Image1->Picture(), fitted);
    QVERIFY2(description().contains(QStringLiteral("Fit to line.txt")), qPrintable(description()));
    // Both switches are steps of Undo.
    f.Undo1->trigger();
    QVERIFY(f.Residuals());
    QCOMPARE(f.Image1->Picture(), residuals);
    f.Redo1->trigger();
    QCOMPARE(f.Image1->Picture(), fitted);
    // Diagram draws the diagram, not the residuals.
    f.Residuals1->trigger();
    f.Button1->click();
    QVERIFY(!f.Residuals());
    QVERIFY(!f.Residuals1->isChecked());
    QVERIFY(errors->messages.isEmpty());
  }

  // A fit's curve is the fit's: the grid's rows move the selected function's other curves only.
  void theGridLeavesTheFittedCurveAlone() {
    WithLinePoints();
    TForm1& f = *form;
    FitTheLine();
    const DiagramCurve fitted = f.TheDiagram().Curves.back();
    QVERIFY(fitted.Fitted);
    f.StringGridR1->SetCellValue(0, 0, 7.5f);
    f.CoefficientsMoved();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    QCOMPARE(f.TheDiagram().Curves.front().C[0], Real6(7.5L));
    QCOMPARE(f.TheDiagram().Curves.back().Name, fitted.Name);
    QCOMPARE(f.TheDiagram().Curves.back().C, fitted.C);
  }

  // After Use these coefficients the dialog starts from what the grid holds, and the next fit's
  // curve is that fit's model in every coefficient.
  void aFitAfterUseTheseCoefficientsDrawsItsOwnModel() {
    WithLinePoints(QStringLiteral("A*X+B+C*X^2"));
    TForm1& f = *form;
    WithFitDialog([&](TFitDialog& d) {
      d.Vary[2]->setChecked(false);  // C held at its start
      d.FitButton->click();
      QVERIFY(d.Result());
      d.UseButton->click();
      for (int i = 0; i < 3; ++i)
        QCOMPARE(d.StartLabels[i]->text(), QString::fromStdString(FitNumberText(Params().CurveCoefficients[i].Value())));
      // The grid moves on; a second fit starts from the offer's start, the grid's values then.
      d.Vary[2]->setChecked(true);
      d.Vary[0]->setChecked(false);
      d.FitButton->click();
      QVERIFY(d.Result());
      const FitResult& r = *d.Result();
      for (std::size_t i = 0; i < 10; ++i) QCOMPARE(f.TheDiagram().Curves.back().C[i], Real6(r.Values[i]));
      QCOMPARE(r.Values[0], static_cast<Extended>(Params().CurveCoefficients[0]));
    });
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
  }

  // Residuals are of a fit whose curve and points the diagram shows: after an Undo of the fit or
  // the points removed, the command is disabled and, triggered anyway, says why.
  void residualsNeedTheFitInTheDiagram_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("the fit undone") << QStringLiteral("Undo1");
    QTest::newRow("the points removed") << QStringLiteral("RemoveData1");
    QTest::newRow("Diagram pressed") << QStringLiteral("Button1");
  }
  void residualsNeedTheFitInTheDiagram() {
    QFETCH(QString, action);
    WithLinePoints();
    TForm1& f = *form;
    FitTheLine();
    QVERIFY(f.Residuals1->isEnabled());
    if (action == QLatin1String("Button1"))
      f.Button1->click();
    else
      f.findChild<QAction*>(action)->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    QVERIFY(!f.Residuals1->isEnabled());
    f.ShowResiduals(true);
    QVERIFY(!f.Residuals());
    QCOMPARE(errors->messages, QStringList{QString::fromLatin1(kNoFitShownText)});
  }

  // Open Data and Remove Data draw the diagram anew: the residuals view ends.
  void dataCommandsEndTheResidualsView_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("Open Data") << true;
    QTest::newRow("Remove Data") << false;
  }
  void dataCommandsEndTheResidualsView() {
    QFETCH(bool, open);
    WithLinePoints();
    TForm1& f = *form;
    FitTheLine();
    f.Residuals1->trigger();
    QVERIFY(f.Residuals());
    if (open) {
      dialogs->openAnswers = {QDir::current().absoluteFilePath(QStringLiteral("line.txt"))};
      dialogs->dataAnswers = {DataChoice{}};
      f.OpenData1->trigger();
    } else {
      f.RemoveData1->trigger();
    }
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    QVERIFY(!f.Residuals());
    QVERIFY(!f.Residuals1->isChecked());
  }

  // While the residuals are shown the view commands act on nothing: the diagram's view stays for
  // its return, and no step is recorded.
  void viewCommandsLeaveTheHiddenDiagramsView_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("Whole View") << QStringLiteral("WholeView1");
    QTest::newRow("Zoom In") << QStringLiteral("ZoomIn1");
    QTest::newRow("Zoom Out") << QStringLiteral("ZoomOut1");
  }
  void viewCommandsLeaveTheHiddenDiagramsView() {
    QFETCH(QString, action);
    WithLinePoints();
    TForm1& f = *form;
    FitTheLine();
    f.ZoomIn1->trigger();
    QVERIFY(f.View());
    const ViewRanges view = *f.View();
    f.Residuals1->trigger();
    QVERIFY(f.Residuals());
    const QImage residuals = f.Image1->Picture().copy();
    const std::size_t steps = f.History.UndoSteps();
    f.findChild<QAction*>(action)->trigger();
    QVERIFY(f.Residuals());
    QCOMPARE(f.Image1->Picture(), residuals);
    QCOMPARE(f.History.UndoSteps(), steps);
    f.Residuals1->trigger();
    QVERIFY(!f.Residuals());
    QVERIFY(f.View());
    QCOMPARE(f.View()->X.Min, view.X.Min);
    QCOMPARE(f.View()->Y.Max, view.Y.Max);
  }

  // The residuals view has no samples: Export Samples as CSV says so and asks for no file.
  void exportSamplesRefusesTheResidualsView() {
    WithLinePoints();
    TForm1& f = *form;
    FitTheLine();
    f.Residuals1->trigger();
    QVERIFY(f.Residuals());
    dialogs->saveAnswers = {QDir::current().absoluteFilePath(QStringLiteral("residuals.csv"))};
    f.ExportSamples1->trigger();
    QCOMPARE(errors->messages, QStringList{QString::fromLatin1(kResidualsHaveNoSamplesText)});
    QCOMPARE(dialogs->saveAnswers.size(), 1);
    QVERIFY(!QFile::exists(QStringLiteral("residuals.csv")));
  }

  // A diagram with no colour left: the fit succeeded, and the dialog keeps it; only the curve is
  // refused, in words that say so, and there are no residuals of a curve not drawn.
  void aFullDiagramKeepsTheFitWithoutItsCurve() {
    WithLinePoints();
    TForm1& f = *form;
    while (f.TheDiagram().Curves.size() + f.TheDiagram().Data.size() < 10) f.AddCurve1->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    const std::size_t curves = f.TheDiagram().Curves.size();
    WithFitDialog([&](TFitDialog& d) {
      d.FitButton->click();
      QVERIFY(d.Result());
      QVERIFY(d.UseButton->isEnabled());
      QVERIFY(d.ResultTable->isVisibleTo(&d));
      d.UseButton->click();
    });
    QCOMPARE(errors->messages, QStringList{QString::fromLatin1(kFitCurveNoRoomText)});
    QCOMPARE(f.TheDiagram().Curves.size(), curves);
    QVERIFY(!f.Residuals1->isEnabled());
    QVERIFY(std::fabs(Params().CurveCoefficients[0].Value() - 2) < 0.05);
  }

  // Cancel of a second fit leaves the first one's result and its Use these coefficients.
  void aCancelledRefitKeepsTheResultBefore() {
    WithLinePoints();
    TForm1& f = *form;
    WithFitDialog([&](TFitDialog& d) {
      d.FitButton->click();
      QVERIFY(d.Result());
      const FitResult first = *d.Result();
      const int rows = d.ResultTable->rowCount();
      d.RunFit = [](const FitRequest&, std::shared_ptr<const MeasuredData>) -> FitResult { throw WorkCancelled(); };
      d.FitButton->click();
      QVERIFY(d.Result());
      QCOMPARE(d.Result()->Values, first.Values);
      QVERIFY(d.UseButton->isEnabled());
      QCOMPARE(d.ResultTable->rowCount(), rows);
      QVERIFY(d.ResultTable->isVisibleTo(&d));
    });
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    (void)f;
  }

  // The result side grows with what it shows: every label lies inside the dialog, off the tables,
  // and a message wraps in lines of a sensible width.
  void theResultSideShowsEverything_data() {
    QTest::addColumn<int>("coefficients");
    QTest::addColumn<bool>("failure");
    QTest::newRow("a failure") << 0 << true;
    QTest::newRow("two coefficients") << 2 << false;
    QTest::newRow("five coefficients") << 5 << false;
  }
  void theResultSideShowsEverything() {
    QFETCH(int, coefficients);
    QFETCH(bool, failure);
    WithLinePoints(QStringLiteral("A*X+B+C*X^2+D*X^3+E*X^4"));
    WithFitDialog([&](TFitDialog& d) {
      if (failure) {
        d.ShowFailure("The fit failed: The model cannot be evaluated at the start: ln of a number below 0 at X = 3; "
                      "the best sum of squares seen was 12.5.");
      } else {
        FitResult r;
        r.Fitted = static_cast<CoefficientMask>((1u << coefficients) - 1);
        for (int i = 0; i < coefficients; ++i) {
          r.Values[i] = 0.0005501564300L * (i + 1);  // more digits than a cell shows: the notice
          r.StandardErrors[i] = 1e-9L;
        }
        r.Dof = 5;
        r.Points = 10;
        r.Iterations = 12;
        r.Correlation.assign(static_cast<std::size_t>(coefficients * coefficients), 0.5L);
        d.ShowResult(r);
        d.UseButton->click();
        QVERIFY(!d.GridNoticeLabel->isHidden());
      }
      QApplication::processEvents();
      const QRect inside = d.rect();
      for (QLabel* label : {d.FailureLabel, d.FiguresLabel, d.GridNoticeLabel}) {
        if (label->isHidden()) continue;
        const QRect g = label->geometry();
        QVERIFY2(inside.contains(g), qPrintable(label->objectName()));
        QVERIFY2(g.height() >= label->heightForWidth(g.width()) || !label->wordWrap(), qPrintable(label->objectName()));
        QVERIFY2(g.height() >= label->sizeHint().height() || label->wordWrap(), qPrintable(label->objectName()));
        for (QTableWidget* table : {d.ResultTable, d.CorrelationTable})
          if (!table->isHidden()) QVERIFY2(!g.intersects(table->geometry()), qPrintable(label->objectName()));
        if (label->wordWrap()) QVERIFY2(g.width() >= 300, qPrintable(label->objectName()));
      }
      if (!failure) QVERIFY(d.FiguresLabel->text().contains(QStringLiteral("Iterations")));
    });
  }

  // Tab leaves a table for the next control; a cell's description does not say its name again.
  void theTablesReadWell() {
    WithLinePoints();
    WithFitDialog([&](TFitDialog& d) {
      d.FitButton->click();
      QVERIFY(d.Result());
      for (QTableWidget* table : {d.ResultTable, d.CorrelationTable}) {
        QVERIFY(!table->tabKeyNavigation());
        const QTableWidgetItem* cell = table->item(0, 1);
        QVERIFY(cell);
        QVERIFY(!cell->data(Qt::AccessibleTextRole).toString().isEmpty());
        QVERIFY(cell->data(Qt::AccessibleDescriptionRole).toString() != cell->data(Qt::AccessibleTextRole).toString());
      }
    });
  }
};

QTEST_MAIN(FitWindowTest)
#include "FitWindowTest.moc"
