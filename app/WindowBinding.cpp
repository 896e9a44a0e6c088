// SPDX-License-Identifier: GPL-2.0-or-later
// The main window bound to its model: the state read from the window and shown in it, the
// commands of the model run through the controls, and Undo and Redo over the states shown.
#include <QAction>
#include <QDir>
#include <QStandardPaths>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <algorithm>

#include "app/LongWork.h"
#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "app/ParameterTransfer.h"
#include "core/Errors.h"
#include "core/PrivateFolder.h"
#include "engine/SampleRequests.h"
#include "engine/WindowCommands.h"

namespace veltrana {

WindowState TForm1::CurrentState() const {
  WindowState s = Model;
  s.ThePage = ActivePage();
  s.Params = Params();
  return s;
}

void TForm1::DrawState(const WindowState& s, const std::string& previousFile, bool sample) {
  const std::optional<AreaShading> areaShown = Params().Shading;
  Params() = s.Params;
  if (sample) {
    ClearResults();
    LongWork work(this, Progress);
    try {
      WriteSampleFile(s.ThePage, s.Params.CurrentFile, s.Params, s.Diagram, {.Progress = &work});
    } catch (const WorkCancelled&) {
      // Nothing was written: the picture still shows the file it showed.
      Params().CurrentFile = previousFile;
      throw;
    }
  }
  Model.Diagram = s.Diagram;
  Model.View = s.View;
  Model.Residuals = s.Residuals;
  if (Residuals1) Residuals1->setChecked(s.Residuals.has_value());
  UpdateResidualsAction();
  EndTraceMark();
  ShowAreaOf(areaShown);
  Redraw(s.Params.CurrentFile, s.Diagram);
  if (s.Trace && s.ThePage == Page::XY) {
    // The cross stays on its curve at the X nearest to where it stood, in the samples drawn now.
    TracedSamples samples = ReadTracedSamples(Image1->Drawing ? Image1->Drawing->File : s.Params.CurrentFile);
    if (samples.Positions() > 0 && samples.Curves() > 0) {
      const int curve = std::clamp(s.Trace->Curve, 0, samples.Curves() - 1);
      const int k = NearestPosition(samples, s.Trace->X);
      PlaceTrace(std::move(samples), curve, k);
    }
    ShowViewLine();
  }
}

void TForm1::ShowState(const WindowState& s) {
  // A step that changed only what the samples are drawn with (the view, the axes, the area) is
  // drawn again from the samples there are.
  WindowState samplesNow = CurrentState();
  samplesNow.View = s.View;
  samplesNow.Params.AxisX = s.Params.AxisX;
  samplesNow.Params.AxisY = s.Params.AxisY;
  samplesNow.Params.AxisZ = s.Params.AxisZ;
  samplesNow.Params.LinkPoints = s.Params.LinkPoints;
  samplesNow.Params.Shading = s.Params.Shading;
  samplesNow.Residuals = s.Residuals;
  samplesNow.Diagram.Data = s.Diagram.Data;  // measured points are drawn, never sampled
  const bool sample = SampledByWindow(s) && !SameWindow(samplesNow, s);
  SetActivePage(s.ThePage);
  ShowDiagramParameters(*this, s.Params);
  DrawState(s, Params().CurrentFile, sample);
}

void TForm1::ModelCommand(const std::function<WindowState(const WindowState&, const WorkingParameters&)>& next) {
  Command([&] {
    const WindowState before = CurrentState();
    ControlsToParameters(*this, Params());
    // A command that draws the diagram anew shows it, not the residuals of a fit.
    WindowState after = next(before, Params());
    after.Residuals.reset();
    DrawState(after, before.Params.CurrentFile, true);
  });
}

std::string TForm1::FileForView(const std::string& fileName, const CurveDiagram& diagram) {
  const std::string file = !followFile_.empty() && fileName == followFile_ ? Params().CurrentFile : fileName;
  if (ActivePage() != Page::XY || file != Params().CurrentFile) return file;
  WindowState s = CurrentState();
  s.Diagram = diagram;
  const std::optional<SampleRange> range = SamplingToFollow(s);
  if (!range) return file;
  try {
    if (!followFolder_) {
      // A folder of this window's own, in the session's memory where the desktop has one.
      const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
      const QString base = !runtime.isEmpty() && QDir(runtime).exists() ? runtime : QDir::tempPath();
      try {
        followFolder_ = std::make_unique<PrivateFolder>("veltrana-view", QDir(base).filesystemAbsolutePath().string());
      } catch (const Error&) {
        return file;
      }
      followFile_ = followFolder_->File("view.rlt");
    }
    WorkingParameters q = Params();
    q.SampleX = *range;
    WriteSampleFile(Page::XY, followFile_, q, diagram);
    return followFile_;
  } catch (const Error&) {
    // A view the writer cannot serve (too many samples): drawn from the samples there are.
    return file;
  }
}

void TForm1::CoefficientsMoved() {
  stepKind_ = WindowHistory::SliderMoves;
  ModelCommand(veltrana::CoefficientsMoved);
  stepKind_ = WindowHistory::Single;
}

void TForm1::NoteState() {
  const WindowState now = CurrentState();
  if (noted_) History.Record(*noted_, now, stepKind_);
  noted_ = now;
  if (Undo1) Undo1->setEnabled(History.CanUndo());
  if (Redo1) Redo1->setEnabled(History.CanRedo());
}

void TForm1::NoteTrace() {
  if (noted_) noted_->Trace = CurrentState().Trace;
}

void TForm1::BuildUndoCommands() {
  QAction* first = Edit1->actions().isEmpty() ? nullptr : Edit1->actions().first();
  Undo1 = new QAction(QStringLiteral("&Undo"), Edit1);
  Undo1->setObjectName(QStringLiteral("Undo1"));
  Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  Redo1 = new QAction(QStringLiteral("&Redo"), Edit1);
  Redo1->setObjectName(QStringLiteral("Redo1"));
  Redo1->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  Edit1->insertAction(first, Undo1);
  Edit1->insertAction(first, Redo1);
  Edit1->insertSeparator(first);
  Undo1->setEnabled(false);
  Redo1->setEnabled(false);
  connect(Undo1, &QAction::triggered, this, &TForm1::Undo1Click);
  connect(Redo1, &QAction::triggered, this, &TForm1::Redo1Click);
}

void TForm1::Undo1Click() {
  Command([this] {
    if (const auto back = History.Undo(CurrentState())) {
      ShowState(*back);
      noted_ = CurrentState();  // going back is no new step
    }
  });
}

void TForm1::Redo1Click() {
  Command([this] {
    if (const auto forward = History.Redo(CurrentState())) {
      ShowState(*forward);
      noted_ = CurrentState();
    }
  });
}

}  // namespace veltrana
