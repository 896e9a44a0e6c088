// SPDX-License-Identifier: GPL-2.0-or-later
// The typed formula and the curves added to a diagram, driven through the real window: typing a
// formula (and having a bad one refused), Diagram, Add Curve, Add Derivative, Save File, Open File,
// Value and Null on the formula's entry, and the refused eleventh curve.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "analysis/Searches.h"
#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "controls/EditR.h"
#include "controls/StringGridR.h"
#include "engine/Parameters.h"
#include "engine/SampleRequests.h"
#include "functions/ListFunctions.h"
#include "tests/app/TestPictures.h"
#include "tests/support/MainWindowCase.h"

using namespace veltrana;
using namespace veltrana::test;

namespace {

QByteArray Record(const QByteArray& file, qsizetype n) { return file.mid(6 * n, 6); }

// Pixels of exactly this colour in the picture.
int CountColour(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour ? 1 : 0;
  return n;
}

// The file one curve alone gives over the same range.
QByteArray OneCurveFile(const QString& path, const SampleRequest& request) {
  WriteSampleFile(path.toStdString(), request);
  return ReadBytes(path);
}

}  // namespace

class CurveCommandsTest : public MainWindowCase {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(StartCaseWithWindow()); }
  void cleanup() { EndCase(); }

  void badFormulaIsRefusedAndThePreviousStays() {
    TForm1& f = *form;
    // The refused text is shown again with the caret where it failed; cancelling then keeps the
    // previous formula.
    dialogs->formulaAnswers << QStringLiteral("A*sin(B*X");
    f.Formula1->trigger();
    QCOMPARE(errors->messages,
             QStringList{"Column 10 of the formula: expected \")\" or an operator, found the end of the formula"});
    QCOMPARE(dialogs->formulaPrompts, QStringList({"Y=A*sin(B*X+C)", "Y=A*sin(B*X"}));
    QCOMPARE(dialogs->formulaCarets, QList<int>({0, 10}));
    QCOMPARE(f.ListBox1->item(kCurveFormulaIndex)->text(), QStringLiteral("Y=A*sin(B*X+C)"));
    QCOMPARE(f.ListBox1->currentRow(), 0);

    dialogs->formulaAnswers << QStringLiteral("X^2-1");
    f.Formula1->trigger();
    QCOMPARE(errors->messages.size(), 1);
    QCOMPARE(f.ListBox1->item(kCurveFormulaIndex)->text(), QStringLiteral("Y=X^2-1"));
    QCOMPARE(f.ListBox1->currentRow(), kCurveFormulaIndex);
    // The parameters take it only at the next diagram.
    QCOMPARE(Params().CurveFormula->Text, std::string("A*sin(B*X+C)"));
  }

  void surfaceFormulaOnPageXYZ() {
    TForm1& f = *form;
    f.SetActivePage(Page::XYZ);
    dialogs->formulaAnswers << QStringLiteral("X*Y");
    f.Formula1->trigger();
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(f.ListBox2->item(kSurfaceFormulaIndex)->text(), QStringLiteral("Z=X*Y"));
    f.Button1->click();
    f.EditR7->SetXVal(3);
    f.EditR8->SetXVal(-2);
    f.Button2->click();
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(f.Label14->text(), QStringLiteral("-6") + QLocale().decimalPoint() + QStringLiteral("0000"));
  }

  void formulaDiagramAddCurvesSaveOpenValueAndNull() {
    TForm1& f = *form;
    dialogs->formulaAnswers << QStringLiteral("X^2-A");
    f.Formula1->trigger();
    f.StringGridR1->SetCellValue(0, 0, 2);  // A = 2: zeros at +-sqrt(2)
    f.Button1->click();
    QVERIFY(errors->messages.isEmpty());
    const QByteArray one = ReadBytes("FN1001.rlt");
    const SampleRequest formulaAlone = SampleRequestFor(Page::XY, Params());

    // A sine, then the formula's derivative.
    f.ListBox1->setCurrentRow(6);
    f.AddCurve1->trigger();
    const SampleRequest sineAlone = SampleRequestFor(Page::XY, Params());
    f.ListBox1->setCurrentRow(kCurveFormulaIndex);
    f.AddDerivative1->trigger();
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(f.TheDiagram().Curves.size(), std::size_t{3});

    // Records 4 + 3k + c are the three curves' own files interleaved.
    const QByteArray three = ReadBytes("FN1001.rlt");
    const QByteArray formula = OneCurveFile(dir->filePath("formula.rlt"), formulaAlone);
    const QByteArray sine = OneCurveFile(dir->filePath("sine.rlt"), sineAlone);
    QCOMPARE(formula, one);
    const qsizetype samples = formula.size() / 6 - 4;
    QCOMPARE(three.size(), 6 * (4 + 3 * samples));
    QCOMPARE(Record(three, 3), Record(QByteArray::fromHex("820000000000"), 0));  // R = 2
    const WorkingParameters& p = Params();
    const CurveEvaluator typed = CurveAt(kCurveFormulaIndex, p.CurveFormula);
    Real6 x = p.SampleX.Min;
    const Real6 step(p.SampleX.Del * 0.25L);
    for (qsizetype k = 0; k < samples; ++k) {
      QCOMPARE(Record(three, 4 + 3 * k), Record(formula, 4 + k));
      QCOMPARE(Record(three, 4 + 3 * k + 1), Record(sine, 4 + k));
      std::uint8_t expected[6];
      FirstDerivative(typed, p.CurveCoefficients, x, p.XError).ToBytes(expected);
      QCOMPARE(Record(three, 4 + 3 * k + 2), QByteArray(reinterpret_cast<const char*>(expected), 6));
      x = Real6(x + step);
    }
    // Red, green and blue curves and a legend.
    const QImage picture = f.Image1->Picture().copy();
    for (QRgb c : {qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255)}) QVERIFY(CountColour(picture, c) > 50);

    // Save File keeps the three curves; Open File draws them again.
    const QString mine = dir->filePath("three.rlt");
    dialogs->saveAnswers << mine;
    f.SaveFile1->trigger();
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(ReadBytes(mine), three);
    dialogs->openAnswers << mine;
    f.OpenFile1->trigger();
    QVERIFY(errors->messages.isEmpty());
    for (QRgb c : {qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255)})
      QVERIFY(CountColour(f.Image1->Picture(), c) > 50);
    // The diagram is the file's three curves now, numbered by the legend and not sampled again:
    // Add Curve asks, then starts from the selected curve.
    QCOMPARE(f.TheDiagram().Curves.size(), std::size_t{3});
    for (const DiagramCurve& c : f.TheDiagram().Curves) {
      QVERIFY(c.Source == CurveSource::FileColumn);
      QVERIFY(c.Name.empty());
    }
    dialogs->yesNoAnswers << true;
    f.AddCurve1->trigger();
    QCOMPARE(dialogs->yesNoQuestions.size(), 1);
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(f.TheDiagram().Curves.size(), std::size_t{2});

    // Value and Null work on the formula's entry: the diagram of the formula alone.
    f.Button1->click();
    QCOMPARE(ReadBytes("FN1001.rlt"), one);
    f.EditR7->SetXVal(3);
    f.Button2->click();
    QCOMPARE(f.Label14->text().left(1), QStringLiteral("7"));
    f.EditR12->SetXVal(0);
    f.EditR13->SetXVal(2);
    f.Button3->click();
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(f.Label18->text().left(4), QStringLiteral("1") + QLocale().decimalPoint() + QStringLiteral("41"));
  }

  void oneCurveDiagramHasNoLegend() {
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(6);
    f.Button1->click();
    const QImage one = f.Image1->Picture().copy();
    // The legend's frame is black in the top right corner; one curve leaves that corner white.
    for (int y = 4; y < 40; ++y)
      for (int x = 480; x < 581; ++x) QVERIFY(IsWhite(one.pixel(x, y)));
    f.AddCurve1->trigger();
    int black = 0;
    for (int y = 4; y < 40; ++y)
      for (int x = 480; x < 581; ++x) black += f.Image1->Picture().pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    QVERIFY(black > 40);
  }

  void eleventhCurveIsRefusedAndChangesNothing() {
    TForm1& f = *form;
    f.Button1->click();
    for (int i = 0; i < 9; ++i) f.AddCurve1->trigger();
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(f.TheDiagram().Curves.size(), std::size_t{10});
    const QByteArray ten = ReadBytes("FN1001.rlt");
    const QImage picture = f.Image1->Picture().copy();
    f.ListBox1->setCurrentRow(6);
    f.AddSecondDerivative1->trigger();
    // The message says what did not happen, why, and how to go on.
    QCOMPARE(errors->messages, QStringList{"The diagram already shows 10 curves, the most it can hold, so this "
                                           "curve was not added. Press Diagram to start again from the selected "
                                           "curve alone."});
    QCOMPARE(ReadBytes("FN1001.rlt"), ten);
    QCOMPARE(f.Image1->Picture(), picture);
    QCOMPARE(f.TheDiagram().Curves.size(), std::size_t{10});
    QCOMPARE(Params().CurveIndex, std::uint8_t{0});  // the controls were not read either
    // What the message tells the user to do works: Diagram starts again and Add adds once more.
    f.Button1->click();
    f.AddSecondDerivative1->trigger();
    QCOMPARE(errors->messages.size(), 1);
    QCOMPARE(f.TheDiagram().Curves.size(), std::size_t{2});
  }

  void curveThatFailsIsNotKept() {
    TForm1& f = *form;
    f.Button1->click();
    const QByteArray one = ReadBytes("FN1001.rlt");
    dialogs->formulaAnswers << QStringLiteral("1/(X-X)");
    f.Formula1->trigger();
    f.AddCurve1->trigger();
    QCOMPARE(errors->messages, QStringList{"Floating point division by zero"});
    QCOMPARE(ReadBytes("FN1001.rlt"), one);
    QCOMPARE(f.TheDiagram().Curves.size(), std::size_t{1});
  }

  void statusLineReadsThePictureUnderTheMouse() {
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(6);  // sin(x)
    f.Button1->click();
    f.AddDerivative1->trigger();  // cos(x)
    const QImage before = f.Image1->Picture().copy();
    QTest::mouseMove(f.Image1, QPoint(293, 161));  // the origin of the default axes
    const QString text = f.StatusLine1->text();
    const QString zero = QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("0000");
    QVERIFY2(text.startsWith(QStringLiteral("X ") + zero), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Y ") + zero), qPrintable(text));
    // The nearest sample to X = 0 lies one rounding away from it; sin there is 0 to four decimals
    // and cos 1, each in its curve's colour.
    QVERIFY2(text.contains(QStringLiteral("color:#ff0000\">Y=Asin(BX+C) ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("color:#008000\">(Y=Asin(BX+C))' 1") + QLocale().decimalPoint()),
             qPrintable(text));
    QCOMPARE(f.Image1->Picture(), before);  // reading changes nothing
    emit f.Image1->PointerLeft();
    QVERIFY(f.StatusLine1->text().isEmpty());
    // Over the oblique surface there is nothing to read.
    f.SetActivePage(Page::XYZ);
    f.Button1->click();
    QTest::mouseMove(f.Image1, QPoint(300, 150));
    QVERIFY(f.StatusLine1->text().isEmpty());
  }

  // On page XYZ the three Add commands are disabled, not refused: their keys do nothing and no
  // error box comes; back on page XY they are enabled again.
  void addCurveBelongsToPageXY() {
    TForm1& f = *form;
    const QList<QAction*> adds{f.AddCurve1, f.AddDerivative1, f.AddSecondDerivative1};
    for (QAction* add : adds) QVERIFY(add->isEnabled());
    f.SetActivePage(Page::XYZ);
    const QByteArray surface = ReadBytes("FN2001.rlt");
    for (QAction* add : adds) {
      QVERIFY(!add->isEnabled());
      QTest::keySequence(&f, add->shortcut());
      add->trigger();
    }
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(ReadBytes("FN2001.rlt"), surface);
    QCOMPARE(f.TheDiagram().Curves.size(), std::size_t{1});
    f.SetActivePage(Page::XY);
    for (QAction* add : adds) QVERIFY(add->isEnabled());
  }
};

QTEST_MAIN(CurveCommandsTest)
#include "CurveCommandsTest.moc"
