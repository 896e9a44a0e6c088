// SPDX-License-Identifier: GPL-2.0-or-later
// File > Open Data... and Remove Data: measured points of a text file added to the diagram of page
// XY as markers in the next curve colour, and all of them taken off again. The points are read
// whole before anything changes; nothing is sampled, the picture is drawn again from its file.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <memory>

#include "app/FileCommandNames.h"
#include "app/MainWindow.h"
#include "engine/WindowCommands.h"
#include "measured/MeasuredData.h"
#include "windows/Dialogs.h"

namespace veltrana {

void TForm1::BuildDataCommands() {
  // After Open File, the other command that brings a file into the diagram.
  QAction* after = nullptr;
  const QList<QAction*> items = File1->actions();
  const qsizetype at = items.indexOf(OpenFile1);
  if (at >= 0 && at + 1 < items.size()) after = items[at + 1];
  OpenData1 = new QAction(QStringLiteral("Open D&ata..."), File1);
  OpenData1->setObjectName(QStringLiteral("OpenData1"));
  RemoveData1 = new QAction(QStringLiteral("&Remove Data"), File1);
  RemoveData1->setObjectName(QStringLiteral("RemoveData1"));
  File1->insertAction(after, OpenData1);
  File1->insertAction(after, RemoveData1);
  connect(OpenData1, &QAction::triggered, this, &TForm1::OpenData1Click);
  connect(RemoveData1, &QAction::triggered, this, &TForm1::RemoveData1Click);
}

void TForm1::OpenData1Click() {
  Command([this] {
    const auto name = Dialogs().OpenFileName(this, kDataFileFilter, QString());
    if (!name) return;
    const auto choice = Dialogs().DataColumnsChoice(this, DataChoice{});
    if (!choice) return;
    auto points = std::make_shared<const MeasuredData>(
        ReadMeasuredData(QFile::encodeName(*name).toStdString(), choice->Columns));
    DrawState(DataOpened(CurrentState(), std::move(points), choice->ErrorBars), Params().CurrentFile, false);
  });
}

void TForm1::RemoveData1Click() {
  Command([this] { DrawState(DataRemoved(CurrentState()), Params().CurrentFile, false); });
}

}  // namespace veltrana
