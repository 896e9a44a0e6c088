// SPDX-License-Identifier: GPL-2.0-or-later
// Save File and Open File: a diagram under a name of the user's choice, and a sample file drawn
// with the present axes on the page its name tells.
#include <QFile>

#include "app/FileCommandNames.h"
#include "app/MainWindow.h"
#include "app/ParameterTransfer.h"
#include "core/RecordFile.h"
#include "engine/DiagramCurves.h"
#include "samplefile/SampleHeader.h"
#include "windows/Dialogs.h"

namespace veltrana {

void TForm1::SaveFile1Click() {
  Command([this] {
    const auto name = Dialogs().SaveFileName(this, kSampleFileFilter, DefaultSampleFile(ActivePage()));
    if (!name) return;
    const std::string previous = Params().CurrentFile;
    Params().CurrentFile = QFile::encodeName(*name).toStdString();
    ControlsToParameters(*this, Params());
    // Several curves are all kept, sampled anew; one is the selected curve, as for Diagram.
    if (ActivePage() == Page::XY && Params().DiagramCurves.size() <= 1) StartCurves(Params());
    WriteAndDraw(Params().CurrentFile, previous);
  });
}

void TForm1::OpenFile1Click() {
  Command([this] {
    const auto name = Dialogs().OpenFileName(this, kSampleFileFilter, QString());
    if (name) OpenNamedFile(QFile::encodeName(*name).toStdString());
  });
}

void TForm1::OpenStartFile(const std::string& fileName) {
  Command([&] { OpenNamedFile(fileName); });
}

void TForm1::OpenNamedFile(const std::string& fileName) {
  Params().CurrentFile = fileName;
  // The file does not name its curves: the legend numbers them.
  Params().CurveNames.clear();
  SetActivePage(PageFromFileName(QFile::decodeName(QByteArray::fromStdString(fileName))));
  openedCurvesShown_ = false;
  Redraw(fileName);
  if (ActivePage() == Page::XY) {
    RecordReader reader(fileName);
    openedCurvesShown_ = ReadOneVariableHeader(reader).CurveCount > 1;
  }
}

}  // namespace veltrana
