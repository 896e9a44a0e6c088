// SPDX-License-Identifier: GPL-2.0-or-later
// The main window driven as a user would: start-up, Diagram and the picture click, "All
// section", Value, the searches, the sample file and picture commands, and the menu windows.
// Each test runs in its own empty directory, where the window writes its start-up files.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>
#include <memory>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/MainWindowPages.h"
#include "app/MainWindowPicture.h"
#include "engine/Parameters.h"
#include "controls/EditR.h"
#include "controls/StringGridR.h"
#include "plot/Mapping.h"
#include "tests/app/TestPictures.h"
#include "tests/support/MainWindowCase.h"
#include "tests/support/ScriptedDialogs.h"
#include "windows/AboutBox.h"
#include "windows/FormED.h"
#include "windows/FormSC.h"

using namespace veltrana;
using namespace veltrana::test;

// QTest keeps its data columns as QVariant, so Page has to be a metatype before addColumn<Page>
// and QFETCH(Page, ...) can carry it. The macro must stand at global scope, which is why the name
// is written in full here although the namespace is already in use.
Q_DECLARE_METATYPE(veltrana::Page)

namespace {

// Compared whole with the filter that Open File hands to its dialog, so the order of the three
// kinds and their wording both count.
const QString kSampleFilter = QStringLiteral("All|*.*|Text files (*.txt)|*.txt|Real number files (*.rlt)|*.rlt");

// A number text as the boxes write it, with the locale's decimal separator.
QString Num(const char* text) { return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale().decimalPoint()); }
// Gives NaN for a text that is no number, such as "NIL". NaN fails every "less than" test, so a
// search that finds nothing cannot pass for a result near the expected one.
double Parse(const QString& text) {
  bool ok = false;
  const double v = QLocale().toDouble(text, &ok);
  return ok ? v : qQNaN();
}
// A missing file gives -1, because QFileInfo::size() alone would report 0 and look like an empty
// file.
qint64 FileSize(const QString& name) { return QFileInfo(name).exists() ? QFileInfo(name).size() : -1; }
// Compares the alpha byte too: qRgb() sets it to 255, which is also what pixel() returns for the
// RGB32 pictures used here. One pixel of another colour ends the scan. An image without pixels
// counts as white, so callers that care also check the size.
bool AllWhite(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
  return true;
}
// The tests use red as the sign of a plotted curve: more than 100 red pixels mean that a curve was
// drawn, and 0 in a picture that is not white means axes alone.
int CountRed(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += IsRed(image.pixel(x, y));
  return n;
}
// Labels, buttons and check boxes have a "text" property, group boxes a "title". Asking for a
// property the widget lacks gives an invalid QVariant, which leads on to the second name. A widget
// with neither gives an empty string.
QString Caption(QWidget* w) {
  QVariant v = w->property("text");
  if (!v.isValid()) v = w->property("title");
  return v.toString();
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  // Only installs the filter and takes no ownership of the widget. Qt drops the filter when the
  // counter is destroyed, so a counter on a test's stack may go before the widget does.
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    // False passes the event on to the widget. True would swallow it, and the picture would never
    // be painted while it is counted.
    return false;
  }
};

}  // namespace

// A test queues the answers for the file dialogs and questions in `dialogs`, works a control of
// the window, then checks the picture, the labels, the files on disk, the error messages gathered
// in `errors`, and Params(), which holds what the commands last read from the controls. The
// answers must be queued before the command is triggered, since the command asks for them while it
// runs. The window is made by the first call of Form(), so whatever has to be in the directory at
// start-up is put there before that call.
class MainWindowTest : public MainWindowCase {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(StartCase()); }
  void cleanup() { EndCase(); }

  void startUpWritesBothFilesAndShowsPageXY() {
    TForm1& f = Form();
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(FileSize("FN2001.rlt"), 2682);
    // A curve file takes 6 x (4 + samples) bytes, the same rule LongWorkTest uses for its large
    // file: 516 = 6 x (4 + 82). The first Diagram afterwards writes 510 = 6 x (4 + 81), one sample
    // fewer, so the two sizes tell the start-up file from one written by a command.
    QCOMPARE(FileSize("FN1001.rlt"), 516);
    QCOMPARE(f.ActivePage(), Page::XY);
    QCOMPARE(Params().CurrentFile, std::string("FN1001.rlt"));
    QCOMPARE(f.EditR9->text(), Num("-2.0000"));
    QCOMPARE(f.EditR10->text(), Num("-2.0000"));
    QCOMPARE(f.EditR11->text(), Num("0.0000"));
    // QCOMPARE lets doubles differ by about one part in 10^12. That is fine enough to tell this
    // start value from 0.20000000298023224, which the same field holds once a command has read the
    // step from its box.
    QCOMPARE(Params().SampleX.Del.Value(), 0.20000000000004547);
    QCOMPARE(Params().ThePanes[5], (Pane{246, 155, 410, 310}));
    QVERIFY(CountRed(f.Image1->Picture()) > 100);  // the default curve
    QCOMPARE(f.windowTitle(), QStringLiteral("Veltrana"));
  }

  void failingCreationStepSkipsTheRest() {
    // A folder of that name makes opening the file for writing fail. It must be there before
    // Form(), because the window writes its start-up files while it is being created.
    QVERIFY(QDir().mkdir("FN2001.rlt"));  // the two-variable file cannot be written
    TForm1& f = Form();
    QCOMPARE(errors->messages.size(), 1);
    // The page is still XYZ, no current file is set, the picture is blank and FN1001.rlt was not
    // written: all of these come after the two-variable file in the start-up order. The error is
    // reported through the handler and does not leave the constructor, so the window is still
    // shown.
    QCOMPARE(f.ActivePage(), Page::XYZ);
    QVERIFY(Params().CurrentFile.empty());
    QVERIFY(AllWhite(f.Image1->Picture()));
    QVERIFY(!QFileInfo::exists("FN1001.rlt"));
    QVERIFY(f.isVisible());
  }

  void controlsStandWhereTheyBelong_data() {
    // The rectangles are in the coordinates of each control's parent, not of the window: EditR8 at
    // (64, 56) lies inside GroupBox2, which itself stands at (616, 8).
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");  // width -1: a label sized by its caption
    QTest::addColumn<QString>("caption");
    QTest::newRow("Image1") << "Image1" << QRect(16, 8, 585, 321) << "";
    QTest::newRow("Button2") << "Button2" << QRect(648, 160, 113, 25) << "&Value";
    QTest::newRow("Button1") << "Button1" << QRect(648, 192, 113, 25) << "Dia&gram";
    QTest::newRow("GroupBox2") << "GroupBox2" << QRect(616, 8, 145, 121) << "Calculation";
    QTest::newRow("Label11") << "Label11" << QRect(24, 24, -1, 0) << "X ";
    QTest::newRow("EditR8") << "EditR8" << QRect(64, 56, 65, 21) << "";
    QTest::newRow("Label14") << "Label14" << QRect(64, 88, -1, 0) << "";
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(616, 248, 145, 233) << "Dyapason";
    QTest::newRow("Label1") << "Label1" << QRect(16, 24, -1, 0) << "X: min";
    QTest::newRow("Label6") << "Label6" << QRect(32, 192, -1, 0) << "del";
    QTest::newRow("EditR4") << "EditR4" << QRect(64, 128, 65, 21) << "";
    QTest::newRow("PageControl1") << "PageControl1" << QRect(16, 336, 585, 145) << "";
    QTest::newRow("Label7") << "Label7" << QRect(80, 8, -1, 0) << "Function";
    QTest::newRow("ListBox1") << "ListBox1" << QRect(144, 8, 113, 97) << "";
    QTest::newRow("Label8") << "Label8" << QRect(16, 32, 7, 41) << "";
    QTest::newRow("StringGridR1") << "StringGridR1" << QRect(40, 32, 89, 41) << "";
    QTest::newRow("ComboBox1") << "ComboBox1" << QRect(16, 88, 113, 21) << "";
    QTest::newRow("Label17") << "Label17" << QRect(280, 64, -1, 0) << "X-Error";
    QTest::newRow("EditR15") << "EditR15" << QRect(328, 88, 57, 21) << "";
    QTest::newRow("Button4") << "Button4" << QRect(408, 48, 81, 25) << "E&xtremum";
    QTest::newRow("Label20") << "Label20" << QRect(512, 80, 41, 17) << "";
    QTest::newRow("ListBox2") << "ListBox2" << QRect(144, 8, 137, 97) << "";
    QTest::newRow("Label10") << "Label10" << QRect(16, 32, 9, 73) << "";
    QTest::newRow("StringGridR2") << "StringGridR2" << QRect(40, 32, 89, 73) << "";
    QTest::newRow("CheckBox1") << "CheckBox1" << QRect(312, 8, 73, 17) << "All section";
    QTest::newRow("RadioButton1") << "RadioButton1" << QRect(408, 8, 57, 17) << "Z(X,Y)";
    QTest::newRow("RadioButton2") << "RadioButton2" << QRect(368, 32, 73, 17) << "Z(Y)        X";
    QTest::newRow("RadioButton3") << "RadioButton3" << QRect(368, 56, 73, 17) << "Z(X)        Y ";
    QTest::newRow("RadioButton4") << "RadioButton4" << QRect(368, 80, 73, 17) << "Y(X)        Z";
    QTest::newRow("EditR11") << "EditR11" << QRect(456, 80, 65, 21) << "";
  }
  void controlsStandWhereTheyBelong() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    TForm1& f = Form();
    auto* w = f.findChild<QWidget*>(name);
    QVERIFY(w);
    // Resizing the window moves nothing.
    f.resize(1000, 700);
    // The size of such a label depends on the font and the caption, so only its corner is
    // compared; the height of 0 in those rows is a filler.
    if (place.width() < 0)
      QCOMPARE(w->pos(), place.topLeft());
    else
      QCOMPARE(w->geometry(), place);
    // An empty caption in a row means "not checked", not "has no caption".
    if (!caption.isEmpty()) QCOMPARE(Caption(w), caption);
  }

  void boxLimits_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<float>("xMin");
    QTest::addColumn<float>("xMax");
    QTest::addColumn<float>("xDel");
    // The limits are kept as float in the table because they are compared with toFloat(): 0.1f and
    // 0.0001f have no exact binary value, and single precision on both sides avoids a false
    // difference.
    for (const char* n : {"EditR1", "EditR2", "EditR4", "EditR5", "EditR7", "EditR8", "EditR9", "EditR10", "EditR11",
                          "EditR12", "EditR13"})
      QTest::newRow(n) << n << -100.0f << 100.0f << 1.0f;
    for (const char* n : {"EditR3", "EditR6"}) QTest::newRow(n) << n << 0.0001f << 10.0f << 0.1f;
    for (const char* n : {"EditR14", "EditR15"}) QTest::newRow(n) << n << 0.0001f << 10.0f << 0.01f;
    for (const char* n : {"StringGridR1", "StringGridR2"}) QTest::newRow(n) << n << -1000.0f << 1000.0f << 1.0f;
  }
  void boxLimits() {
    QFETCH(QString, name);
    QFETCH(float, xMin);
    QFETCH(float, xMax);
    QFETCH(float, xDel);
    // Looked up as a plain QObject because the names cover both number boxes and grids, and read
    // through the property system, which serves both classes alike. An unknown property would read
    // as 0 and fail against the expected limits.
    QObject* box = Form().findChild<QObject*>(name);
    QVERIFY(box);
    QCOMPARE(box->property("XMin").toFloat(), xMin);
    QCOMPARE(box->property("XMax").toFloat(), xMax);
    QCOMPARE(box->property("XDel").toFloat(), xDel);
    QCOMPARE(box->property("F1").toInt(), 8);
    QCOMPARE(box->property("F2").toInt(), 4);
  }

  void listsTabsAndMenus() {
    TForm1& f = Form();
    QCOMPARE(f.ListBox1->count(), 18);  // the catalogue's 17 and the typed formula
    // The texts are compared with their spaces: two at the end here, three inside "Padd
    // function" in the curve list but two in the surface list. Tidying them in the program breaks
    // this test.
    QCOMPARE(f.ListBox1->item(3)->text(), QStringLiteral("Y=Aexp(BX^2)  "));
    QCOMPARE(f.ListBox1->item(16)->text(), QStringLiteral("Padd   function"));
    QCOMPARE(f.ListBox1->item(17)->text(), QStringLiteral("Y=A*sin(B*X+C)"));
    QCOMPARE(f.ListBox2->count(), 9);
    QCOMPARE(f.ListBox2->item(8)->text(), QStringLiteral("Z=A*cos(B*X+C*Y+D)"));
    QCOMPARE(f.ListBox2->item(1)->text(), QStringLiteral("F=Acos(BX)+Ccos(DY)"));
    QCOMPARE(f.ListBox2->item(7)->text(), QStringLiteral("Padd  function"));
    QCOMPARE(f.ComboBox1->count(), 2);
    QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("Derivation"));
    QCOMPARE(f.ComboBox1->itemText(1), QStringLiteral("Gold Section"));
    QCOMPARE(f.PageControl1->tabText(0), QStringLiteral("XY"));
    QCOMPARE(f.PageControl1->tabText(1), QStringLiteral("XYZ"));
    QCOMPARE(f.PageControl1->tabBar()->tabRect(1).width(), 200);
    const QStringList menus{f.File1->title(), f.Diagram1->title(), f.Edit1->title(), f.Help1->title()};
    QCOMPARE(menus, (QStringList{"&File", "&Diagram", "&Edit", "Help"}));
    const QStringList items{f.SaveFile1->text(),    f.OpenFile1->text(),    f.SaveDiagram1->text(), f.OpenDiagram1->text(),
                            f.SystemCoord1->text(), f.EditionFile1->text(), f.About1->text()};
    QCOMPARE(items, (QStringList{"&Save File ...", "&Open File...", "&Save Diagram ...", "&Open Diagram ...",
                                 "System &Coord...", "Edition &File...", "About..."}));
    QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    // The size of the inner Client widget is checked, not that of the window, so menu bar and
    // frame do not enter into it.
    QCOMPARE(f.Client->size(), QSize(TForm1::kClientWidth, TForm1::kClientHeight));
    QCOMPARE(f.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(f.font().pixelSize(), 11);
  }

  void applicationTitleLeavesOtherCaptionsAlone() {
    SetApplicationTitle();
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Veltrana"));
    // No display name of its own, which the desktop would append to every window's caption.
    QApplication::setApplicationName(QStringLiteral("probe"));
    // Qt falls back to the application name while no display name is set. Getting "probe" back
    // therefore proves that SetApplicationTitle() set none; a display name of its own would still
    // be returned here.
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("probe"));
  }

  void diagramAndPictureClickDrawTheSame() {
    TForm1& f = Form();
    f.ListBox1->setCurrentRow(6);  // A sin(BX + C)
    // A text put there by hand, so that the empty label below shows that the command cleared it
    // and not that it was empty all along. Label19 gets the same treatment before the click on the
    // picture.
    f.Label18->setText("old");
    f.Button1->click();
    QVERIFY(errors->messages.isEmpty());
    QVERIFY(f.Label18->text().isEmpty());
    QCOMPARE(FileSize("FN1001.rlt"), 510);  // the step now comes from the single-precision 0.2
    QCOMPARE(Params().SampleX.Del.Value(), 0.20000000298023224);
    // copy() takes the pixels themselves, so the reference stays as it is while the next command
    // draws on the widget's picture.
    const QImage byButton = f.Image1->Picture().copy();

    // Without this the comparison below would also hold if the click on the picture did nothing.
    ClearImage(f.Image1->Canvas());
    f.Label19->setText("old");
    QTest::mouseClick(f.Image1, Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(errors->messages.isEmpty());
    QVERIFY(f.Label19->text().isEmpty());
    QCOMPARE(f.Image1->Picture(), byButton);
    QCOMPARE(Params().CurrentFile, std::string("FN1001.rlt"));
  }

  void changingControlsDoesNotRedraw() {
    TForm1& f = Form();
    const QImage before = f.Image1->Picture().copy();
    f.ListBox1->setCurrentRow(2);
    f.StringGridR1->SetCellValue(0, 0, 5);
    f.SetActivePage(Page::XYZ);
    f.RadioButton3->setChecked(true);
    QCOMPARE(f.Image1->Picture(), before);
    // The controls and Params() are separate: row 2 and the third radio button are chosen, yet the
    // curve index is still 0 and the view mode 1. Commands copy the controls into Params(), while
    // changing a control does not.
    QCOMPARE(Params().CurveIndex, 0);
    QCOMPARE(Params().ViewMode, 1);
  }

  void allSectionGreysTheViewControlsWithoutRedrawing() {
    TForm1& f = Form();
    f.SetActivePage(Page::XYZ);
    const QImage before = f.Image1->Picture().copy();
    const QList<QWidget*> seven{f.RadioButton1, f.RadioButton2, f.RadioButton3, f.RadioButton4,
                                f.EditR9,       f.EditR10,      f.EditR11};
    QTest::mouseClick(f.CheckBox1, Qt::LeftButton);
    QVERIFY(f.CheckBox1->isChecked());
    for (QWidget* w : seven) QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(f.Image1->Picture(), before);
    // Ticking the box only greys the seven controls. AllSections follows when a command reads the
    // box, as sectionBoxesAreReadWhileGreyed shows with Diagram.
    QVERIFY(!Params().AllSections);
    QTest::mouseClick(f.CheckBox1, Qt::LeftButton);
    for (QWidget* w : seven) QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(f.Image1->Picture(), before);
  }

  void sectionBoxesAreReadWhileGreyed() {
    TForm1& f = Form();
    f.SetActivePage(Page::XYZ);
    f.CheckBox1->setChecked(true);
    // Setting the text from code works on a disabled box too. Diagram must still take 1.5 from it
    // into SectionX, because "All section" greys the box without taking it out of the reading.
    f.EditR9->setText("1.5");
    f.Button1->click();
    QVERIFY(errors->messages.isEmpty());
    QVERIFY(Params().AllSections);
    QCOMPARE(Params().SectionX.Value(), 1.5);
    QCOMPARE(Params().CurrentFile, std::string("FN2001.rlt"));
  }

  void valueUsesTheFunctionOfTheLastDiagram() {
    TForm1& f = Form();
    f.EditR7->SetXVal(1);
    f.Button2->click();
    QCOMPARE(f.Label14->text(), Num("1.0000"));  // degree-1 polynomial B + C x with B = 1, C = 0
    f.ListBox1->setCurrentRow(2);                 // A exp(BX), not yet drawn
    // Still 1.0000: the newly chosen row counts only once Diagram has run. After that the same
    // click at x = 1 gives A exp(BX) with A = B = 1, that is e = 2.7183. A Value command that read
    // the list itself would show 2.7183 already here.
    f.Button2->click();
    QCOMPARE(f.Label14->text(), Num("1.0000"));
    f.Button1->click();  // clears the label
    QVERIFY(f.Label14->text().isEmpty());
    f.Button2->click();
    QCOMPARE(f.Label14->text(), Num("2.7183"));
    QCOMPARE(Params().ValueX.Value(), 1.0);
  }

  void valueOnEitherPage_data() {
    QTest::addColumn<Page>("page");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<QString>("result");
    QTest::newRow("XY ignores Y") << Page::XY << 1.0f << 2.0f << Num("1.0000");
    // With A = B = C = 1 the surface gives 1 + 1 + 2 = 4 at (1, 2) and 1 - 1 + 0.5 = 0.5 at (-1,
    // 0.5). On page XY the curve B + C x with B = 1 and C = 0 gives 1 whatever Y is.
    QTest::newRow("XYZ at (1, 2)") << Page::XYZ << 1.0f << 2.0f << Num("4.0000");  // A + BX + CY
    QTest::newRow("XYZ at (-1, 0.5)") << Page::XYZ << -1.0f << 0.5f << Num("0.5000");
  }
  void valueOnEitherPage() {
    QFETCH(Page, page);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(QString, result);
    TForm1& f = Form();
    f.SetActivePage(page);
    f.EditR7->SetXVal(x);
    f.EditR8->SetXVal(y);
    f.Button2->click();
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(f.Label14->text(), result);
    // Holds for the XY row as well: Y is read into Params() on either page, even where the
    // function has no use for it.
    QCOMPARE(Params().ValueY.Value(), double(y));
  }

  void largeValueInExponentForm() {
    TForm1& f = Form();
    f.ListBox1->setCurrentRow(2);  // A exp(BX)
    f.StringGridR1->SetCellValue(0, 0, 1000);
    f.StringGridR1->SetCellValue(0, 1, 10);
    // Diagram has to run before Value, which works with the function and coefficients last drawn.
    // Here A = 1000, B = 10 and x = 3, so the result is 1000 exp(30) = 1.0686475E+16, too long for
    // the usual form with four decimals.
    f.Button1->click();
    f.EditR7->SetXVal(3);
    f.Button2->click();
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(f.Label14->text(), Num("1.0686475E+16"));
  }

  void searches_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("method");
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("expected");  // NaN: "NIL"
    const double nil = qQNaN();
    QTest::newRow("zero") << "Button3" << "" << -2.0f << 2.0f << "Label18" << 0.0;
    // The sine is positive at both ends, about 0.48 at 0.5 and 0.14 at 3, so there is no zero to
    // close in on. The answer is "NIL" in the label and no error box.
    QTest::newRow("no sign change") << "Button3" << "" << 0.5f << 3.0f << "Label18" << nil;
    QTest::newRow("extremum by derivation") << "Button4" << "Derivation" << 0.0f << 3.0f << "Label19" << M_PI / 2;
    QTest::newRow("extremum by gold section") << "Button4" << "Gold Section" << 0.0f << 3.0f << "Label19" << M_PI / 2;
    // The method box can be typed in. A name that is not in its list gives "NIL", again without an
    // error box.
    QTest::newRow("typed method") << "Button4" << "Newton" << 0.0f << 3.0f << "Label19" << nil;
    QTest::newRow("inflection") << "Button5" << "" << -1.0f << 1.5f << "Label20" << 0.0;
  }
  void searches() {
    QFETCH(QString, button);
    QFETCH(QString, method);
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(QString, label);
    QFETCH(double, expected);
    TForm1& f = Form();
    f.ListBox1->setCurrentRow(6);  // sin(x)
    f.Button1->click();
    f.EditR12->SetXVal(a);
    f.EditR13->SetXVal(b);
    // Rows without a method leave the box at its first entry, "Derivation"; only the extremum
    // search has rows for the method.
    if (!method.isEmpty()) f.ComboBox1->setEditText(method);
    f.findChild<QPushButton*>(button)->click();
    QVERIFY(errors->messages.isEmpty());
    const QString text = f.findChild<QLabel*>(label)->text();
    // NaN needs a branch of its own because it compares unequal to everything, itself included.
    // The other results are approximate and shown with few decimals, hence the tolerance of 0.02
    // and not an exact text.
    if (qIsNaN(expected))
      QCOMPARE(text, QStringLiteral("NIL"));
    else
      QVERIFY2(qAbs(Parse(text) - expected) < 0.02, qPrintable(text));
    QCOMPARE(Params().SearchMin.Value(), double(a));
    QCOMPARE(Params().SearchMax.Value(), double(b));
  }

  void searchesKeepEachOthersResults() {
    TForm1& f = Form();
    f.ListBox1->setCurrentRow(6);
    f.Button1->click();
    f.EditR12->SetXVal(-1);
    // From -1 to 2.5 the sine has a zero at 0, its maximum at about 1.57 and an inflection at 0,
    // so all three searches have something to find. The labels are read only after the last click,
    // which shows that no search clears the label of another.
    f.EditR13->SetXVal(2.5f);
    f.Button3->click();
    f.Button4->click();
    f.Button5->click();
    QVERIFY(errors->messages.isEmpty());
    for (QLabel* l : {f.Label18, f.Label19, f.Label20}) QVERIFY2(!l->text().isEmpty(), qPrintable(l->objectName()));
    QVERIFY(f.Label19->text() != QStringLiteral("NIL"));
  }

  void notANumberStopsTheCommandKeepingWhatWasRead() {
    TForm1& f = Form();
    const QImage before = f.Image1->Picture().copy();
    f.EditR1->setText(Num("1"));
    f.EditR2->setText("abc");
    f.Button1->click();
    QCOMPARE(errors->messages, QStringList{"X max: 'abc' is not a valid floating point value"});
    // The boxes are read in order and each value is stored at once: X min has become 1, X max
    // keeps its former 2 because its text failed, and nothing after it runs. The file still has
    // its start-up size of 516 bytes, so it was not rewritten.
    QCOMPARE(Params().SampleX.Min.Value(), 1.0);
    QCOMPARE(Params().SampleX.Max.Value(), 2.0);
    QCOMPARE(FileSize("FN1001.rlt"), 516);
    QCOMPARE(f.Image1->Picture(), before);
    QCOMPARE(f.EditR2->text(), QStringLiteral("abc"));

    f.Label18->setText("kept");
    f.EditR12->setText(Num("-1"));
    f.EditR13->setText("abc");
    f.Button3->click();
    QCOMPARE(errors->messages.size(), 2);
    QCOMPARE(errors->messages.last(), "MAX: 'abc' is not a valid floating point value");
    QCOMPARE(Params().SearchMin.Value(), -1.0);
    QCOMPARE(Params().SearchMax.Value(), 2.0);
    // The search stops at the bad MAX before it touches its own label, so an earlier result stays
    // readable. MIN was already stored as -1.
    QCOMPARE(f.Label18->text(), QStringLiteral("kept"));
  }

  // After a number error the box that holds the text shows it: focus and the text selected, if
  // the box is on the page shown; the page never changes for it. The message names the box by
  // the words of its label (a grid's cell by its row's letter), also when the box is not shown.
  void numberErrorShowsItsBox_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("name");
    QTest::newRow("sampling box, Diagram") << "EditR2" << "Button1" << true << "X max";
    QTest::newRow("search box, Extremum") << "EditR13" << "Button4" << true << "MAX";
    QTest::newRow("Value box") << "EditR8" << "Button2" << true << "Value Y";
    // Diagram on page XY also reads the section boxes and the surface grid of page XYZ, so a bad
    // text there stops it as well. The box cannot be shown without changing the page, so the
    // message alone has to name it.
    QTest::newRow("section box on the other page") << "EditR10" << "Button1" << false << "Section Y";
    QTest::newRow("curve grid") << "StringGridR1" << "Button1" << true << "Coefficients D";
    QTest::newRow("surface grid on the other page") << "StringGridR2" << "Button1" << false << "Coefficients D";
  }
  void numberErrorShowsItsBox() {
    QFETCH(QString, box);
    QFETCH(QString, command);
    QFETCH(bool, shown);
    QFETCH(QString, name);
    TForm1& f = Form();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Gives the focus a known starting place: in the rows whose box is not shown it must still be
    // on this button afterwards.
    f.Button1->setFocus();
    // A lookup by name and type gives null when the type does not match, so in each row just one
    // of `edit` and `grid` is set, and the checks below depend on which.
    auto* edit = f.findChild<TEditR*>(box);
    auto* grid = f.findChild<TStringGridR*>(box);
    if (edit) edit->setText(QStringLiteral("1-2"));
    // Row 3 is the fourth coefficient, which is why the message says "Coefficients D". The text
    // goes straight into the cell, since SetCellValue() takes a number.
    if (grid) grid->item(3, 0)->setText(QStringLiteral("1-2"));
    f.findChild<QPushButton*>(command)->click();
    QCOMPARE(errors->messages, QStringList{name + ": '1-2' is not a valid floating point value"});
    QCOMPARE(f.ActivePage(), Page::XY);
    QWidget* target = edit ? static_cast<QWidget*>(edit) : grid;
    // One check for both cases: the focus must be on the box when it is shown, and must not be
    // there when it is not.
    QCOMPARE(f.focusWidget() == target, shown);
    if (!shown) QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.Button1));
    if (edit) QCOMPARE(edit->selectedText(), shown ? QStringLiteral("1-2") : QString());
    if (grid && shown) {
      QCOMPARE(grid->currentRow(), 3);
      QCOMPARE(grid->selectedItems(), QList<QTableWidgetItem*>{grid->item(3, 0)});
    }
  }

  void saveFileThenDiagramGoesBackToTheDefaultName() {
    TForm1& f = Form();
    const QString mine = dir->filePath("mine.rlt");
    dialogs->saveAnswers << mine;
    f.SaveFile1->trigger();
    QVERIFY(errors->messages.isEmpty());
    // The proposal is the default name for the page shown, and it changes to FN2001.rlt after the
    // switch to XYZ, although the current file is still mine.rlt.
    QCOMPARE(dialogs->saveProposals.last(), QStringLiteral("FN1001.rlt"));
    QCOMPARE(FileSize(mine), 510);
    // CurrentFile is a byte string in the file system's encoding, so a QString path has to go
    // through encodeName() before the two can be compared.
    QCOMPARE(Params().CurrentFile, QFile::encodeName(mine).toStdString());

    f.SetActivePage(Page::XYZ);
    // The only queued answer is used up, and an empty queue stands for Cancel. The current file
    // must then stay what it was.
    f.SaveFile1->trigger();  // cancelled
    QCOMPARE(dialogs->saveProposals.last(), QStringLiteral("FN2001.rlt"));
    QCOMPARE(Params().CurrentFile, QFile::encodeName(mine).toStdString());

    f.Button1->click();
    QCOMPARE(Params().CurrentFile, std::string("FN2001.rlt"));
  }

  void openFileTellsThePageFromTheName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fullPath");
    QTest::addColumn<QString>("source");
    QTest::addColumn<Page>("page");
    // In the rows that lead to XYZ the eighth character from the end is a 2, as in FN2001.rlt and
    // FN2099.rlt. In surface.rlt it is an f, and 2a.rlt has only six characters, so both lead to
    // XY. That last name is given without its folder, since a full path would no longer be shorter
    // than 8.
    QTest::newRow("FN2001.rlt") << "FN2001.rlt" << true << "FN2001.rlt" << Page::XYZ;
    QTest::newRow("surface.rlt") << "surface.rlt" << true << "FN2001.rlt" << Page::XY;
    QTest::newRow("FN2099.rlt") << "FN2099.rlt" << true << "FN1001.rlt" << Page::XYZ;
    QTest::newRow("shorter than 8") << "2a.rlt" << false << "FN1001.rlt" << Page::XY;
  }
  // Only the name is looked at; how the other layout's contents then plot is the readers' affair.

  void openFileTellsThePageFromTheName() {
    QFETCH(QString, name);
    QFETCH(bool, fullPath);
    QFETCH(QString, source);
    QFETCH(Page, page);
    TForm1& f = Form();
    // The copies are made from the start-up files, so Form() has to run first.
    if (name != source) QVERIFY(QFile::copy(source, name));
    // Starts on the opposite page, so that arriving on the expected one proves that the command
    // switched.
    f.SetActivePage(page == Page::XY ? Page::XYZ : Page::XY);
    const QImage before = f.Image1->Picture().copy();
    const QString answer = fullPath ? dir->filePath(name) : name;
    dialogs->openAnswers << answer;
    f.OpenFile1->trigger();
    // True when the layout of the contents fits the page the name leads to. surface.rlt, for
    // example, holds two-variable data but opens on XY, and whether that plots without an error is
    // deliberately not checked.
    const bool matching = (source == "FN2001.rlt") == (page == Page::XYZ);
    if (matching) QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(';')));
    QCOMPARE(dialogs->openFilters.last(), kSampleFilter);
    QCOMPARE(f.ActivePage(), page);
    QCOMPARE(Params().CurrentFile, QFile::encodeName(answer).toStdString());
    if (page == Page::XYZ) QVERIFY(f.Image1->Picture() != before);
  }

  void openingAMissingFileSwitchesAndDrawsTheAxesFirst() {
    TForm1& f = Form();
    const QString missing = dir->filePath("FN2404.rlt");
    dialogs->openAnswers << missing;
    f.OpenFile1->trigger();
    QCOMPARE(errors->messages, QStringList{"File not found"});
    // Page, current file and axes are all set before the file is opened, so they stay as they are
    // after the error. A picture that is not white but has no red pixel is axes without a curve.
    QCOMPARE(f.ActivePage(), Page::XYZ);
    QCOMPARE(Params().CurrentFile, QFile::encodeName(missing).toStdString());
    QVERIFY(!AllWhite(f.Image1->Picture()));
    QCOMPARE(CountRed(f.Image1->Picture()), 0);
  }

  // The error box runs its own event loop over the main window; the picture behind it must
  // already show what the failed command drew (or cleared), not the picture from before.
  void pictureBehindTheErrorBoxIsUpToDate_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::newRow("Open File of a missing file") << "OpenFile1" << "FN2404.rlt";
    QTest::newRow("Open Diagram of an unknown kind") << "OpenDiagram1" << "pic.xyz";
  }
  void pictureBehindTheErrorBoxIsUpToDate() {
    QFETCH(QString, item);
    QFETCH(QString, name);
    TForm1& f = Form();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY(WriteBytes(QStringLiteral("pic.xyz"), QByteArray("not a picture")));
    PaintCounter paints(f.Image1);
    // Lets paints still pending from showing the window go by first, so that they are not taken
    // for the one under the error box.
    QCoreApplication::processEvents();
    bool repaintedUnderTheBox = false;
    SetErrorHandler([&](const std::string& message) {
      errors->messages << QString::fromStdString(message);
      const int before = paints.count;
      // Runs the event loop for up to half a second, as a real error box would. A paint arrives in
      // that time only if the command had asked for a repaint before it reported the error, which
      // is the order this test protects.
      repaintedUnderTheBox = QTest::qWaitFor([&] { return paints.count > before; }, 500);
    });
    dialogs->openAnswers << dir->filePath(name);
    f.findChild<QAction*>(item)->trigger();
    QCOMPARE(errors->messages.size(), 1);
    QVERIFY(repaintedUnderTheBox);
  }

  // Save Diagram writes the bitmap Open Diagram reads back, and refuses a name of a kind it cannot
  // write rather than put a bitmap under it.
  void saveDiagramWritesABitmapAndRefusesOtherKinds() {
    TForm1& f = Form();
    // Two answers for two commands: the first save takes pic.emf and is refused, the second takes
    // pic.bmp. The count of messages staying at 1 shows that the second one worked.
    dialogs->saveAnswers << QStringLiteral("pic.emf") << QStringLiteral("pic.bmp");
    f.SaveDiagram1->trigger();
    QCOMPARE(errors->messages, QStringList{"pic.emf: Save Diagram writes .bmp, not .emf"});
    QVERIFY(!QFileInfo::exists("pic.emf"));
    f.SaveDiagram1->trigger();
    QCOMPARE(errors->messages.size(), 1);
    QCOMPARE(dialogs->saveProposals.last(), QStringLiteral("FNC001.bmp"));
    const QByteArray bytes = ReadBytes("pic.bmp");
    QVERIFY(bytes.startsWith("BM"));
    QImage back;
    QVERIFY(back.loadFromData(bytes, "BMP"));
    // The BMP reader may choose another pixel format, and QImage compares as equal only within the
    // same format, so the picture read back is converted first.
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32), f.Image1->Picture());
  }

  void openDiagramOfEachKindThenDrawAgain_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("bmp") << "pic.bmp" << "bmp";
    QTest::newRow("ico") << "pic.ico" << "ico";
    QTest::newRow("jpg") << "pic.jpg" << "jpg";
    QTest::newRow("jpeg") << "pic.jpeg" << "jpg";
    QTest::newRow("emf") << "pic.emf" << "emf";
    QTest::newRow("wmf") << "pic.wmf" << "wmf";
  }
  void openDiagramOfEachKindThenDrawAgain() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    if (kind == "bmp") QVERIFY(TwoColourImage(585, 321).save(name, "BMP"));
    if (kind == "ico") QVERIFY(TwoColourImage(32, 32).save(name, "ICO"));
    if (kind == "jpg") QVERIFY(TwoColourImage(585, 321).save(name, "JPG", 95));
    if (kind == "emf") QVERIFY(WriteBytes(name, RedRectangleEmf()));
    if (kind == "wmf") QVERIFY(WriteBytes(name, RedRectangleWmf()));

    TForm1& f = Form();
    f.Button1->click();
    // The reference comes from a Diagram command and not from the start-up picture, whose curve
    // was sampled with a slightly different step.
    const QImage diagram = f.Image1->Picture().copy();
    dialogs->openAnswers << name;
    f.OpenDiagram1->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(';')));
    const QImage& opened = f.Image1->Picture();
    QCOMPARE(opened.format(), QImage::Format_RGB32);
    // One point in the left half, at mid height, is enough to show that the picture was really
    // drawn, at whatever size the file gave it. Only the bitmap is compared in full below: JPEG
    // loses detail, and the other kinds are not made from the 585 x 321 test image.
    QVERIFY(IsRed(opened.pixel(opened.width() / 4, opened.height() / 2)));
    if (kind == "bmp") QCOMPARE(opened, TwoColourImage(585, 321));
    const QSize size = opened.size();

    QVERIFY(size == diagram.size() || kind != "bmp");

    f.Button1->click();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(';')));
    // The next diagram is drawn on a fresh picture of its own size, whatever was opened.
    QCOMPARE(f.Image1->Picture(), diagram);
  }

  // A picture smaller than the diagram's: shown and saved as it is, then the next diagram, redraw
  // or click draws the whole curve on a fresh 585 x 321 picture.
  void diagramAfterASmallOpenedPicture_data() {
    QTest::addColumn<QString>("redraw");
    QTest::newRow("Diagram") << "Diagram";
    QTest::newRow("picture click") << "click";
    QTest::newRow("System Coord OK") << "SystemCoord";
  }
  void diagramAfterASmallOpenedPicture() {
    QFETCH(QString, redraw);
    const QImage small = TwoColourImage(200, 100);
    QVERIFY(small.save("small.bmp", "BMP"));
    TForm1& f = Form();
    TFormSC sc(Params());
    f.SetAuxiliaryWindows(&sc, nullptr, nullptr);
    f.Button1->click();
    const QImage diagram = f.Image1->Picture().copy();
    dialogs->openAnswers << QStringLiteral("small.bmp");
    f.OpenDiagram1->trigger();
    QCOMPARE(f.Image1->Picture(), small);

    dialogs->saveAnswers << QStringLiteral("again.bmp");
    f.SaveDiagram1->trigger();
    QImage saved;
    QVERIFY(saved.load("again.bmp", "BMP"));
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), small);

    if (redraw == "Diagram") f.Button1->click();
    if (redraw == "click") QTest::mouseClick(f.Image1, Qt::LeftButton, {}, QPoint(100, 50));
    if (redraw == "SystemCoord") {
      // Triggering System Coord opens a modal window and does not return until that closes. The OK
      // click is therefore queued beforehand and runs inside the modal window's own event loop.
      QTimer::singleShot(0, &sc, [&] { sc.Button1Click(); });
      f.SystemCoord1->trigger();
    }
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(';')));
    QCOMPARE(f.Image1->Picture().size(), QSize(585, 321));
    // Makes sure that there is a curve to compare, as two pictures without one would also have
    // equal counts.
    QVERIFY(CountRed(diagram) > 100);
    QCOMPARE(CountRed(f.Image1->Picture()), CountRed(diagram));
    QCOMPARE(f.Image1->Picture(), diagram);
  }

  // ClearImage after an opened picture clears the diagram's own picture, not the opened one.
  void clearingAfterAnOpenedPictureGivesTheDiagramsPicture() {
    QVERIFY(TwoColourImage(32, 32).save("pic.ico", "ICO"));
    TForm1& f = Form();
    dialogs->openAnswers << QStringLiteral("pic.ico");
    f.OpenDiagram1->trigger();
    QCOMPARE(f.Image1->Picture().size(), QSize(32, 32));
    ClearImage(f.Image1->Canvas());
    QCOMPARE(f.Image1->Picture().size(), QSize(585, 321));
    QVERIFY(AllWhite(f.Image1->Picture()));
  }

  void failedOpenDiagramLeavesThePictureCleared_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown extension") << "pic.xyz" << "Unknown picture file extension (.xyz)";
    QTest::newRow("damaged bitmap") << "bad.bmp" << "Bitmap image is not valid";
  }
  void failedOpenDiagramLeavesThePictureCleared() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    // Both names get the same bytes, which begin like a bitmap but are none. The .xyz file is thus
    // turned down for its extension and the .bmp file for its contents.
    QVERIFY(WriteBytes(name, QByteArray("BM and nothing that makes a bitmap")));
    OpenDiagramFailsThenDiagramDraws(name, message);
  }

  // Hostile files end the command with the error box at once; the picture stays cleared and the
  // next Diagram draws as usual.
  void hostileOpenDiagramShowsTheErrorThenDiagramDraws_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // 65500 x 65500 is 4,290,250,000 pixels, about 128 times the limit of 33,554,432. The size is
    // only claimed in the file's header, so it must be refused from there, before memory is set
    // aside for it.
    QTest::newRow("jpeg claiming 65500 x 65500")
        << "big.jpg" << "Picture of 65500 x 65500 pixels is too large (the limit is 33554432 pixels)";
    QTest::newRow("emf read out of bounds") << "oob.emf" << "Metafile is not valid";
    // Opening a FIFO for reading normally waits for a writer, and none comes here; /dev/zero never
    // reaches an end. Either would hang the command, so the expected answer is an immediate
    // refusal.
    QTest::newRow("FIFO") << "fifo.emf" << "File access denied";
    QTest::newRow("/dev/zero") << "zero.wmf" << "File access denied";
    QTest::newRow("folder") << "dir.bmp" << "File access denied";
  }
  void hostileOpenDiagramShowsTheErrorThenDiagramDraws() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    if (name == "big.jpg") QVERIFY(WriteBytes(name, JpegClaiming(65500, 65500)));
    if (name == "oob.emf") QVERIFY(WriteBytes(name, OutOfBoundsEmf()));
    if (name == "fifo.emf") QCOMPARE(::mkfifo("fifo.emf", 0600), 0);
    if (name == "zero.wmf") QVERIFY(QFile::link("/dev/zero", name));
    if (name == "dir.bmp") QVERIFY(QDir().mkdir(name));
    OpenDiagramFailsThenDiagramDraws(name, message);
  }

  void systemCoordRedrawsTheCurrentFileOnOk() {
    TForm1& f = Form();
    TFormSC sc(Params());
    f.SetAuxiliaryWindows(&sc, nullptr, nullptr);
    // A two-variable file under a name of its own; the default file is gone.
    QVERIFY(QFile::rename("FN2001.rlt", "FN2abc.rlt"));
    // The default file is gone, so a redraw that used the default name and not the current file
    // would fail. FN2abc.rlt still leads to page XYZ by its name.
    dialogs->openAnswers << QStringLiteral("FN2abc.rlt");
    f.OpenFile1->trigger();
    const QImage opened = f.Image1->Picture().copy();

    ClearImage(f.Image1->Canvas());
    QTimer::singleShot(0, &sc, [&] { sc.Button2Click(); });  // Cancel
    f.SystemCoord1->trigger();
    // The picture was cleared by hand, so its staying white shows that Cancel redraws nothing.
    // After OK it must match the picture from Open File again.
    QVERIFY(AllWhite(f.Image1->Picture()));

    QTimer::singleShot(0, &sc, [&] { sc.Button1Click(); });  // OK
    f.SystemCoord1->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(';')));
    QCOMPARE(f.Image1->Picture(), opened);
  }

  // Closing the main window over changed text in the hidden editor asks the editor's question.
  void closingAsksAboutTheEditorsChangedText_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("Yes saves") << int(DialogService::Answer::Yes) << true << QByteArray("new\r\nold\r\n");
    QTest::newRow("No discards") << int(DialogService::Answer::No) << true << QByteArray("old\r\n");
    QTest::newRow("Cancel keeps running") << int(DialogService::Answer::Cancel) << false << QByteArray("old\r\n");
  }
  void closingAsksAboutTheEditorsChangedText() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QByteArray, file);
    QVERIFY(WriteBytes(QStringLiteral("text.txt"), QByteArray("old\r\n")));
    TForm1& f = Form();
    TFormED ed;
    f.SetAuxiliaryWindows(nullptr, &ed, nullptr);
    dialogs->openAnswers << QStringLiteral("text.txt");
    ed.Open1Click();
    // The cursor is at the start after opening, so "new" goes before "old". The editor holds plain
    // line feeds, while the saved file gets carriage return and line feed, as the "Yes" row
    // expects.
    ed.Memo1->insertPlainText(QStringLiteral("new\n"));
    dialogs->questionAnswers = {DialogService::Answer(answer)};
    QCOMPARE(f.close(), closed);
    QCOMPARE(dialogs->questions.size(), 1);
    QVERIFY(dialogs->questions.first().startsWith(QStringLiteral("The file text.txt was changed")));
    QCOMPARE(f.isVisible(), !closed);
    QCOMPARE(ReadBytes("text.txt"), file);
    QCOMPARE(ed.Memo1->toPlainText(), QStringLiteral("new\nold\n"));
    // Only "Yes" clears the mark, because only then was the text saved. "No" closes the window but
    // leaves the text and its mark as they were.
    QCOMPARE(ed.EditorModified, answer != int(DialogService::Answer::Yes));
  }

  void closingWithoutChangedTextAsksNothing() {
    TForm1& f = Form();
    TFormED ed;
    f.SetAuxiliaryWindows(nullptr, &ed, nullptr);
    QVERIFY(f.close());
    QVERIFY(dialogs->questions.isEmpty());
  }

  // "Yes" with a save that fails keeps the program running, the text still changed.
  void closingWithAFailedSaveKeepsRunning() {
    QVERIFY(QDir().mkdir("folder"));
    TForm1& f = Form();
    TFormED ed;
    f.SetAuxiliaryWindows(nullptr, &ed, nullptr);
    ed.Memo1->insertPlainText(QStringLiteral("text"));
    // The name of a folder cannot be written as a file, so the save that follows "Yes" fails. The
    // close must then be refused, or the text would be lost.
    ed.EditorFile = QStringLiteral("folder");
    dialogs->questionAnswers = {DialogService::Answer::Yes};
    QVERIFY(!f.close());
    QCOMPARE(errors->messages.size(), 1);
    QVERIFY(f.isVisible());
    QVERIFY(ed.EditorModified);
  }

  void editAndHelpShowTheirWindowsModally_data() {
    QTest::addColumn<QString>("item");
    QTest::newRow("Edition File") << "EditionFile1";
    QTest::newRow("About") << "About1";
  }
  void editAndHelpShowTheirWindowsModally() {
    QFETCH(QString, item);
    TForm1& f = Form();
    TFormSC sc(Params());
    TFormED ed;
    TAboutBox about;
    f.SetAuxiliaryWindows(&sc, &ed, &about);
    QWidget* expected = item == "About1" ? static_cast<QWidget*>(&about) : &ed;
    QWidget* shown = nullptr;
    // Queued before the command, because trigger() returns only when the modal window has closed.
    // The timer fires inside that window's event loop, notes which window is modal and closes it.
    // If none is modal, `shown` stays null and the comparison fails.
    QTimer::singleShot(0, &f, [&] {
      shown = QApplication::activeModalWidget();
      if (shown) shown->close();
    });
    f.findChild<QAction*>(item)->trigger();
    QCOMPARE(shown, expected);
    QVERIFY(!expected->isVisible());
  }

 private:
  // Open Diagram of a file that is refused shows the message after the file's name, leaves a
  // cleared picture of the diagram's size, and the next Diagram draws as usual.
  void OpenDiagramFailsThenDiagramDraws(const QString& name, const QString& message) {
    TForm1& f = Form();
    dialogs->openAnswers << dir->filePath(name);
    f.OpenDiagram1->trigger();
    // The dialog answered with the full path, but the message carries only the file's name.
    QCOMPARE(errors->messages, QStringList{name + ": " + message});
    QCOMPARE(f.Image1->Picture().size(), QSize(585, 321));
    QVERIFY(AllWhite(f.Image1->Picture()));
    f.Button1->click();
    // Still the one message from the failed open, so the Diagram that followed raised no error of
    // its own.
    QCOMPARE(errors->messages.size(), 1);
    QVERIFY(CountRed(f.Image1->Picture()) > 100);
  }
  // Makes the window at the first call and returns the same one afterwards. Creation writes the
  // start-up files and draws the first curve, so a test that needs another starting state must
  // prepare the directory before it calls this.
  TForm1& Form() {
    if (!form) {
      form = std::make_unique<TForm1>();
      form->show();
    }
    return *form;
  }

};

// Supplies main() with a QApplication and runs each private slot with its data rows. The .moc file
// is included after it because a class with Q_OBJECT defined in a .cpp file needs its generated
// code in the same unit.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
