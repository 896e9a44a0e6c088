// SPDX-License-Identifier: GPL-2.0-or-later
// File > Save Document... and Open Document...: the diagram kept as a document (*.vltd) and drawn
// again from one. Opening reads and checks the whole document before anything changes; a document
// that cannot be sampled leaves the window as it was.
#include <QAction>
#include <QFile>
#include <QMenu>

#include "app/FileCommandNames.h"
#include "app/LongWork.h"
#include "app/MainWindow.h"
#include "app/ParameterTransfer.h"
#include "controls/EditR.h"
#include "engine/DiagramCurves.h"
#include "engine/DiagramDocument.h"
#include "engine/SampleRequests.h"
#include "engine/WindowDocument.h"
#include "windows/Dialogs.h"

namespace veltrana {

namespace {
const QString kDocumentFilter = QStringLiteral("Diagram documents (*.vltd)|*.vltd|All|*.*");
const QString kDocumentProposal = QStringLiteral("Diagram.vltd");

void Show(TEditR* box, Real6 value) { box->SetXVal(static_cast<float>(value.Value())); }
}  // namespace

void TForm1::BuildDocumentCommands() {
  File1->addSeparator();
  SaveDocument1 = File1->addAction(QStringLiteral("Save &Document..."));
  SaveDocument1->setObjectName(QStringLiteral("SaveDocument1"));
  OpenDocument1 = File1->addAction(QStringLiteral("Open Do&cument..."));
  OpenDocument1->setObjectName(QStringLiteral("OpenDocument1"));
  connect(SaveDocument1, &QAction::triggered, this, &TForm1::SaveDocument1Click);
  connect(OpenDocument1, &QAction::triggered, this, &TForm1::OpenDocument1Click);
}

void TForm1::SaveDocument1Click() {
  Command([this] {
    // The whole window: also what the search boxes and Value's point hold now.
    WindowState now = CurrentState();
    ReadAnalysisParameters(*this, now.Params);
    const DiagramDocument d = DocumentOf(now);
    // Written out before the dialog: a diagram that cannot be kept asks for no name.
    const QByteArray text = DocumentText(d);
    const auto name = Dialogs().SaveFileName(this, kDocumentFilter, kDocumentProposal);
    if (!name) return;
    SaveDocumentText(text, QFile::encodeName(*name).toStdString());
  });
}

void TForm1::OpenDocument1Click() {
  Command([this] {
    const auto name = Dialogs().OpenFileName(this, kDocumentFilter, QString());
    if (name) OpenDocument(QFile::encodeName(*name).toStdString());
  });
}

void TForm1::OpenDocument(const std::string& path) {
  const DiagramDocument d = ReadDocumentFile(path, Params());
  const std::string file = DefaultSampleFile(d.ThePage).toStdString();
  {
    // Sampled before anything changes: a fault here leaves the window, its files and its picture.
    LongWork work(this, Progress);
    WriteDocumentSamples(d, file, {.Progress = &work});
  }
  ClearResults();
  const WindowState next = DocumentOpened(CurrentState(), d);
  SetActivePage(next.ThePage);
  // The controls show the document; the sections are its own, not the sampling ranges' starts.
  WorkingParameters shown = d.Params;
  ParametersToControls(*this, shown);
  Show(EditR9, d.Params.SectionX);
  Show(EditR10, d.Params.SectionY);
  Show(EditR11, d.Params.SectionZ);
  if (d.Version >= 2) ShowAnalysisParameters(*this, d.Params);
  // Sampled above: drawn as the window's binding draws any state it shows.
  DrawState(next, Params().CurrentFile, false);
}

}  // namespace veltrana
