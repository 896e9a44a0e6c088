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
#include <optional>
#include <string>

#include "app/AuxiliaryWindows.h"
#include "app/LongWork.h"
#include "core/NumberTypes.h"
#include "engine/CurveTrace.h"
#include "engine/DiagramCurve.h"
#include "engine/DiagramView.h"
#include "engine/ResidualsView.h"
#include "engine/WindowHistory.h"
#include "engine/WindowState.h"
#include "fitting/Fit.h"
#include "fitting/FitModel.h"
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

// A trace: the cross on curve Curve at position Position of the samples read when it started.
struct CurveTraceState {
  TracedSamples Samples;
  int Curve = 0, Position = 0;
};

class LiveCoefficients;
class PrivateFolder;
class TAboutBox;
class TDiagramImage;
class TEditR;
class TFormED;
class TFormSC;
class TPageControl;
class TPictureOverlay;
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
  // Open Document after its dialog; a document that is refused changes nothing.
  void OpenDocument(const std::string& path);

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
  // Area (F9) and the area it found, shown at the right of the status line until the next diagram.
  QAction* Area1 = nullptr;
  // Add Integral (Shift+F6): the running integral of the selected curve.
  QAction* AddIntegral1 = nullptr;
  QLabel* AreaLabel1 = nullptr;
  // File > Print... (Ctrl+P).
  QAction* Print1 = nullptr;
  // File > Save Document... and Open Document...: the diagram as a document (*.vltd).
  QAction *SaveDocument1 = nullptr, *OpenDocument1 = nullptr;
  QAction *OpenData1 = nullptr, *RemoveData1 = nullptr;
  // The formulas the last entries of the two lists show, as the controls hold them: the parameters
  // take them at the next ControlsToParameters.
  std::shared_ptr<const Formula> CurveFormulaEntry, SurfaceFormulaEntry;
  // The status line under the picture: the world coordinates and the curves' values under the mouse.
  QLabel* StatusLine1 = nullptr;
  // The diagram of page XY as a whole: what Diagram, Add Curve and Open File make of it. It is
  // replaced only when the command that changes it has sampled and drawn it.
  const CurveDiagram& TheDiagram() const { return Model.Diagram; }
  // Views of page XY (app/DiagramViews.cpp): the ranges the picture is drawn with in place of the
  // dialog's axes, none while it shows the dialog's; a trace along a curve, with the samples its
  // cross moves along; the menu commands and the part of the status line that tells the view.
  const std::optional<ViewRanges>& View() const { return Model.View; }
  std::optional<CurveTraceState> Trace() const;
  bool Tracing() const { return Model.Trace.has_value(); }
  QAction *ZoomIn1 = nullptr, *ZoomOut1 = nullptr, *WholeView1 = nullptr, *SampleThisView1 = nullptr;
  // Diagram > Trace (T on the picture).
  QAction* Trace1 = nullptr;
  QLabel* ViewLine1 = nullptr;
  TPictureOverlay* PictureOverlay = nullptr;
  // The ranges the picture shows now: the view, or the axes it was drawn with.
  std::optional<ViewRanges> ShownRanges() const;
  // The view zoomed by factor about a picture pixel; moved by whole pixels (a drag) or tenths of
  // the view (an arrow key); the world rectangle between two pixels. Each draws the picture again
  // from the file it shows, without sampling.
  void ZoomAbout(Extended factor, const QPoint& pixel);
  void PanByPixels(const QPoint& delta);
  void PanByTenths(int right, int up);
  void ZoomToPixels(const QPoint& from, const QPoint& to);
  // T, a step of the cross along its curve, a change of curve at the same X, Escape.
  void StartTrace();
  void StepTrace(int positions);
  void ChangeTraceCurve(int step);
  void EndTrace();

  // The window as one value (engine/WindowState.h): what the controls, the diagram, the view, the
  // trace and the area hold now; and shown: the controls set from it, its samples written when
  // the window makes them, the picture drawn and the trace placed again on the curves drawn.
  WindowState CurrentState() const;
  void ShowState(const WindowState& s);
  // Edit > Undo (Ctrl+Z) and Redo (Ctrl+Shift+Z): the window before and after the commands that
  // changed the diagram or the view.
  QAction *Undo1 = nullptr, *Redo1 = nullptr;
  WindowHistory History;
  // A slider of the coefficients window moved: the diagram sampled again with the coefficients
  // moved, its curves kept.
  void CoefficientsMoved();

  // Analysis > Fit to Data... (Ctrl+Shift+F) and Residuals: the fit dialog, and the picture
  // switched between the diagram and the residuals of the last fit.
  QMenu* Analysis1 = nullptr;
  QAction *FitToData1 = nullptr, *Residuals1 = nullptr;
  // The last fit that succeeded: its model, its result and the data set it was fitted to.
  struct FitOfWindow {
    FitModel Model;
    FitResult Result;
    std::shared_ptr<const MeasuredData> Data;
    DiagramCurve Curve;  // as drawn over the points
  };
  // Residuals offered only for a fit whose curve and points the diagram shows.
  void UpdateResidualsAction();
  const std::optional<FitOfWindow>& LastFit() const { return lastFit_; }
  // What the fit dialog's result does to the window, each one step to undo: the fitted values
  // into the grid (refused for a value outside the grid's range), the fitted curve over the
  // points, and the residuals shown in the picture or the diagram shown again.
  // The fitted values into the grid as one step; gives the coefficients the parameters hold then,
  // none when refused (reported in the error box).
  std::optional<Coefficients> UseFitCoefficients(const FitResult& r);
  void ShowFitted(const FitModel& model, const FitResult& r, std::shared_ptr<const MeasuredData> data,
                  const std::string& dataName);
  void ShowResiduals(bool shown);
  // The residuals view the picture shows, if it shows one.
  const std::optional<ResidualsView>& Residuals() const { return Model.Residuals; }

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
  void ZoomIn1Click();
  void ZoomOut1Click();
  void WholeView1Click();
  void SampleThisView1Click();
  void Area1Click();
  void AddIntegral1Click();
  void Print1Click();
  void SaveDocument1Click();
  void OpenDocument1Click();
  void OpenData1Click();
  void RemoveData1Click();
  void Undo1Click();
  void Redo1Click();
  void FitToData1Click();
  void Residuals1Click();
  // The status line for the mouse at a pixel of the picture, and for the mouse gone.
  void Image1PointerMoved(const QPoint& pixel);
  void Image1PointerLeft();

 protected:
  void showEvent(QShowEvent* event) override;
  // Asks the editor's save question first when its text was changed.
  void closeEvent(QCloseEvent* event) override;

 private:
  // The window's model (engine/WindowState.h), the one place of the diagram of page XY, its view
  // and the trace: the commands make the next state of it and the widgets show it. Its working
  // parameters (the area among them) are the program's one set, Params(), which the dialogs and
  // the requests share, and its page is the page control's: CurrentState() puts them beside it,
  // and they are not kept here a second time.
  WindowState Model;
  void BuildControls();
  void BuildUndoCommands();
  // Runs a command of the window model: the controls read into the parameters, then the next
  // state from the state before and those parameters, sampled and drawn.
  void ModelCommand(const std::function<WindowState(const WindowState&, const WorkingParameters&)>& next);
  // Samples the state when `sample` says so (previousFile is the file shown before, set back if
  // the sampling is cancelled), then draws it and places its trace.
  void DrawState(const WindowState& s, const std::string& previousFile, bool sample);
  // The label for the area of the parameters: emptied without one, worked out again when it is
  // not the area shown before. An area that cannot be worked out any more is not tinted either.
  void ShowAreaOf(const std::optional<AreaShading>& shownBefore);
  // Ends a command: a window that changed since the last is one more step to undo.
  void NoteState();
  std::optional<WindowState> noted_;
  // A trace moved: no step, but the state to go back to keeps the cross where it is now.
  void NoteTrace();
  WindowHistory::Kind stepKind_ = WindowHistory::Single;
  void BuildMenus();
  void ConnectHandlers();
  void BuildPictureMenu();

  // Runs a command through the error report, then shows whatever it drew before it ended.
  void Command(const std::function<void()>& body);
  // Draws the coordinate system and the sample file, without sampling anew, with the legend of
  // the diagram given or of TheDiagram.
  void Redraw(const std::string& fileName, const CurveDiagram& diagram);
  void Redraw(const std::string& fileName);
  // Open File after its dialog: the file becomes the current one and is drawn on the page its name
  // tells.
  void OpenNamedFile(const std::string& fileName);
  // Null, Extremum and Inflection: the interval and tolerances from their boxes.
  void ReadSearchBoxes();
  // Adds the selected curve (derivative 0), or its first or second derivative, to the diagram.
  void AddCurveWith(std::uint8_t derivative);
  // The same for the curve `selected` makes of the parameters (the running integral among them).
  void AddCurveOf(const std::function<DiagramCurve(const WorkingParameters&)>& selected);
  // Types the formula of one list and shows it as that list's last entry.
  void TypeFormula(Page page);
  void BuildCurveMenu();
  void BuildCoefficientsMenu();
  void BuildAnalysisMenu();
  std::optional<FitOfWindow> lastFit_;
  void BuildAreaCommand();
  void BuildIntegralCommand();
  void BuildPrintCommand();
  void BuildDocumentCommands();
  void BuildDataCommands();
  // Forgets the area shown: the next diagram is drawn without it.
  void ClearArea();
  void BuildStatusLine();
  QString StatusText(const QPoint& pixel) const;
  void BuildViews();
  // Draws the picture again in the view (or the dialog's axes) from the file it shows.
  void RedrawView();
  // The view's part of the status line: its ranges, too few samples, the trace's reading.
  void ShowViewLine();
  // Pans the view so that the trace's cross stands inside it.
  void KeepTraceInView();
  // The file a picture of fileName is drawn from: in a view that reaches past the sampled range
  // (engine SamplingToFollow), the view's own samples, written to a private file in memory and
  // never to the working file; otherwise fileName (for the view's own samples, the file they
  // stand for). The folder is the signal handlers' to remove too, and goes with the window.
  std::string FileForView(const std::string& fileName, const CurveDiagram& diagram);
  std::unique_ptr<PrivateFolder> followFolder_;
  std::string followFile_;
  // The file's header as the last drawing in a view read it.
  std::optional<OneVariableHeader> viewHeader_;

  AuxiliaryWindows auxiliary_;
  bool centred_ = false;
  // The diagram is an opened file's several curves, which cannot be sampled again: Add Curve
  // asks before it starts again from the selected curve.
  bool OpenedCurvesShown() const { return Model.Diagram.Curves.size() > 1 && !Model.Diagram.Resamplable(); }
  // The samples of the file drawn when the trace started or was placed again, which the model's
  // trace mark stands on, and the position of the mark in them.
  TracedSamples traceSamples_;
  int TracePosition() const;
  // The trace placed at position k of samples, on curve.
  void PlaceTrace(TracedSamples samples, int curve, int k);
  // The trace ended without a word in the status line (the drawing that follows tells it).
  void EndTraceMark() {
    Model.Trace.reset();
    traceSamples_ = {};
  }
};

}  // namespace veltrana
