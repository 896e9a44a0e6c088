// SPDX-License-Identifier: GPL-2.0-or-later
// Save File and Open File: a diagram under a name of the user's choice, and a sample file drawn
// with the present axes on the page its name tells.
#include <QFile>

#include "app/FileCommandNames.h"
#include "app/MainWindow.h"
#include "app/ParameterTransfer.h"
#include "windows/Dialogs.h"

namespace veltrana {

void TForm1::SaveFile1Click() {
  Command([this] {
    const auto name = Dialogs().SaveFileName(this, kSampleFileFilter, DefaultSampleFile(ActivePage()));
    if (!name) return;
    const std::string previous = Params().CurrentFile;
    Params().CurrentFile = QFile::encodeName(*name).toStdString();
    ControlsToParameters(*this, Params());
    WriteAndDraw(Params().CurrentFile, previous);
  });
}

void TForm1::OpenFile1Click() {
  Command([this] {
    const auto name = Dialogs().OpenFileName(this, kSampleFileFilter, QString());
    if (!name) return;
    Params().CurrentFile = QFile::encodeName(*name).toStdString();
    SetActivePage(PageFromFileName(*name));
    Redraw(Params().CurrentFile);
  });
}

}  // namespace veltrana
