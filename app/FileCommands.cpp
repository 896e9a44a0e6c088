// SPDX-License-Identifier: GPL-2.0-or-later
// Save File and Open File: a diagram under a name of the user's choice, and a sample file drawn
// with the present axes on the page its name tells.
#include <QFile>

#include "app/FileCommandNames.h"
#include "app/MainWindow.h"
#include "app/ParameterTransfer.h"
#include "controls/ErrorReporter.h"
#include "engine/DiagramCurves.h"
#include "engine/WindowCommands.h"
#include "windows/Dialogs.h"

namespace veltrana {

void TForm1::SaveFile1Click() {
  Command([this] {
    const auto name = Dialogs().SaveFileName(this, kSampleFileFilter, DefaultSampleFile(ActivePage()));
    if (!name) return;
    const std::string file = QFile::encodeName(*name).toStdString();
    ModelCommand([&](const WindowState& s, const WorkingParameters& read) { return FileSaved(s, read, file); });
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
  // The diagram is the file's curves now; the file does not name them, so the legend numbers them.
  // A file that cannot be read gives none, and the drawing below reports why.
  const Page page = PageFromFileName(QFile::decodeName(QByteArray::fromStdString(fileName)));
  const WindowState before = CurrentState();
  const WindowState next =
      FileOpened(before, fileName, page, page == Page::XY ? OpenedFileDiagram(fileName) : Model.Diagram);
  SetActivePage(next.ThePage);
  // Drawn as it stands: an opened file is never sampled over.
  DrawState(next, Params().CurrentFile, false);
  // The file's curves win over the points loaded; the sets that no longer fit are said, not lost
  // in silence, as a refused Add explains itself.
  const std::string removed =
      DataSetsRemovedNotice(next.Diagram.Curves.size(), before.Diagram.Data.size(), next.Diagram.Data.size());
  if (!removed.empty()) ReportError(removed);
}

}  // namespace veltrana
