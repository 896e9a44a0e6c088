// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// TForm1: the main window. The diagram picture, the two pages of function settings, the sampling
// ranges, the Value calculation and the menus. Every control is a public member named as in the
// form and carries the same objectName; the commands are the event handlers below, each run so
// that a failure is reported and ends the command where it happened.
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "app/AuxiliaryWindows.h"
#include "app/LongWork.h"
#include "core/NumberTypes.h"
#include "functions/Formula.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;

namespace veltrana {

class LiveCoefficients;
class TAboutBox;
class TDiagramImage;
class TEditR;
class TFormED;
class TFormSC;
class TPageControl;
class TStringGridR;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the controls and runs FormCreate; a failing creation step is reported and the window
  // is still made.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The windows of the Edit and Help menus, made elsewhere; without them a command that would
  // show one does nothing.
  void SetAuxiliaryWindows(TFormSC* formSC, TFormED* formED, TAboutBox* aboutBox);
  // The program's own: each window is made when its command first shows it.
  void MakeAuxiliaryWindowsOnDemand();

  // The page shown now: "XY" (one variable) or "XYZ" (two).
  Page ActivePage() const;
  void SetActivePage(Page page);

  // Empties the results of Value, Null, Extremum and Inflection.
  void ClearResults();

  // What Open File does with the name chosen in its dialog, for a file named at start; a failure
  // goes to the error box.
  void OpenStartFile(const std::string& fileName);

  // Client area below the menu bar and the window's outer size with a classic frame.
  static constexpr int kClientWidth = 778;
  static constexpr int kClientHeight = 491;
  static constexpr int kOuterWidth = 786;
  static constexpr int kOuterHeight = 537;

  QWidget* Client = nullptr;
  TDiagramImage* Image1 = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
              *Button5 = nullptr;
  QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
         *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr,
         *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr,
         *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr, *Label20 = nullptr,
         *Label21 = nullptr;
  TEditR *EditR1 = nullptr, *EditR2 = nullptr, *EditR3 = nullptr, *EditR4 = nullptr, *EditR5 = nullptr,
         *EditR6 = nullptr, *EditR7 = nullptr, *EditR8 = nullptr, *EditR9 = nullptr, *EditR10 = nullptr,
         *EditR11 = nullptr, *EditR12 = nullptr, *EditR13 = nullptr, *EditR14 = nullptr, *EditR15 = nullptr;
  TPageControl* PageControl1 = nullptr;
  QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr;
  QListWidget *ListBox1 = nullptr, *ListBox2 = nullptr;
  TStringGridR *StringGridR1 = nullptr, *StringGridR2 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr,
               *RadioButton4 = nullptr;
  QMenu *File1 = nullptr, *Diagram1 = nullptr, *Edit1 = nullptr, *Help1 = nullptr;
  QAction *SaveFile1 = nullptr, *OpenFile1 = nullptr, *SaveDiagram1 = nullptr, *OpenDiagram1 = nullptr,
          *SystemCoord1 = nullptr, *EditionFile1 = nullptr, *About1 = nullptr;
  // The picture's context menu.
  QMenu* PictureMenu = nullptr;
  QAction *CopyDiagram1 = nullptr, *ExportDiagram1 = nullptr, *ExportSamples1 = nullptr;
  // The Diagram menu's typed formula and the curves added to a diagram.
  QAction *Formula1 = nullptr, *AddCurve1 = nullptr, *AddDerivative1 = nullptr, *AddSecondDerivative1 = nullptr;
  // The live coefficients window's command and what binds the window to the grids.
  QAction* Coefficients1 = nullptr;
  LiveCoefficients* Live = nullptr;
  // The formulas the last entries of the two lists show, as the controls hold them: the parameters
  // take them at the next ControlsToParameters.
  std::shared_ptr<const Formula> CurveFormulaEntry, SurfaceFormulaEntry;
  // The status line under the picture: the world coordinates and the curves' values under the mouse.
  QLabel* StatusLine1 = nullptr;

  // What the picture save dialog proposes; set by FormCreate.
  QString PictureFileProposal;
  // When long work (sampling, the sample export, the diagram's drawing) shows its progress dialog.
  ProgressTiming Progress;

 public slots:
  void FormCreate();
  void Button1Click();  // "Diagram"
  void Image1Click();   // a click on the picture: the same as "Diagram"
  void Button2Click();  // "Value"
  void Button3Click();  // "Null"
  void Button4Click();  // "Extremum"
  void Button5Click();  // "Inflection"
  void CheckBox1Click();
  void SaveFile1Click();
  void OpenFile1Click();
  void SaveDiagram1Click();
  void OpenDiagram1Click();
  void SystemCoord1Click();
  void EditionFile1Click();
  void About1Click();
  void CopyDiagram1Click();
  void ExportDiagram1Click();
  void ExportSamples1Click();
  void Formula1Click();  // types the formula of the active page's list
  void AddCurve1Click();
  void AddDerivative1Click();
  void AddSecondDerivative1Click();
  void Coefficients1Click();  // shows the live coefficients window
  // The status line for the mouse at a pixel of the picture, and for the mouse gone.
  void Image1PointerMoved(const QPoint& pixel);
  void Image1PointerLeft();

 protected:
  void showEvent(QShowEvent* event) override;
  // Asks the editor's save question first when its text was changed.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void ConnectHandlers();
  void BuildPictureMenu();

  // Runs a command through the error report, then shows whatever it drew before it ended.
  void Command(const std::function<void()>& body);
  // Samples the function into fileName and draws it: the Diagram command after its first steps.
  // Long sampling shows its progress; a cancel ends the command with the current file set back
  // to previousFile and the picture untouched.
  void WriteAndDraw(const std::string& fileName, const std::string& previousFile);
  // Draws the coordinate system and the sample file, without sampling anew.
  void Redraw(const std::string& fileName);
  // Open File after its dialog: the file becomes the current one and is drawn on the page its name
  // tells.
  void OpenNamedFile(const std::string& fileName);
  // Null, Extremum and Inflection: the interval and tolerances from their boxes.
  void ReadSearchBoxes();
  // Adds the selected curve (derivative 0), or its first or second derivative, to the diagram.
  void AddCurveWith(std::uint8_t derivative);
  // Types the formula of one list and shows it as that list's last entry.
  void TypeFormula(Page page);
  void BuildCurveMenu();
  void BuildCoefficientsMenu();
  void BuildStatusLine();
  QString StatusText(const QPoint& pixel) const;

  AuxiliaryWindows auxiliary_;
  bool centred_ = false;
  // The picture shows the curves of a file opened, which the diagram's curves do not hold.
  bool openedCurvesShown_ = false;
};

}  // namespace veltrana
