// SPDX-License-Identifier: GPL-2.0-or-later
// Save File and Open File: a diagram under a name of the user's choice, and a sample file drawn
// with the present axes on the page its name tells.
#include <QFile>

#include "app/FileCommandNames.h"
#include "app/MainWindow.h"
#include "app/ParameterTransfer.h"
#include "engine/DiagramCurves.h"
#include "windows/Dialogs.h"

namespace veltrana {

void TForm1::SaveFile1Click() {
  Command([this] {
    const auto name = Dialogs().SaveFileName(this, kSampleFileFilter, DefaultSampleFile(ActivePage()));
    if (!name) return;
    const std::string previous = Params().CurrentFile;
    Params().CurrentFile = QFile::encodeName(*name).toStdString();
    ControlsToParameters(*this, Params());
    // Several curves are all kept, sampled anew; one is the selected curve, as for Diagram, and so
    // are the curves of an opened file, which cannot be sampled again.
    const bool keep = ActivePage() != Page::XY || (TheDiagram.Curves.size() > 1 && TheDiagram.Resamplable());
    const CurveDiagram next = keep ? TheDiagram : StartDiagram(Params());
    WriteAndDraw(Params().CurrentFile, previous, next);
    TheDiagram = next;
  });
}

void TForm1::OpenFile1Click() {
  Command([this] {
    const auto name = Dialogs().OpenFileName(this, kSampleFileFilter, QString());
    if (name) OpenNamedFile(QFile::encodeName(*name).toStdString());
  });
}

void TForm1::OpenStartFile(const std::string& fileName) {
  // A diagram document is opened as Open Document opens it, any other file as a sample file.
  const bool document = QFile::decodeName(QByteArray::fromStdString(fileName)).endsWith(QStringLiteral(".vltd"), Qt::CaseInsensitive);
  Command([&] { document ? OpenDocument(fileName) : OpenNamedFile(fileName); });
}

void TForm1::OpenNamedFile(const std::string& fileName) {
  Params().CurrentFile = fileName;
  Trace.reset();
  ClearArea();
  SetActivePage(PageFromFileName(QFile::decodeName(QByteArray::fromStdString(fileName))));
  // The diagram is the file's curves now; the file does not name them, so the legend numbers them.
  // A file that cannot be read gives none, and the drawing below reports why.
  if (ActivePage() == Page::XY) TheDiagram = OpenedFileDiagram(fileName);
  Redraw(fileName);
}

}  // namespace veltrana
