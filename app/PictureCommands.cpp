// SPDX-License-Identifier: GPL-2.0-or-later
// Save Diagram and Open Diagram of the Diagram menu.
#include <QFile>
#include <QFileInfo>

#include "app/FileCommandNames.h"
#include "app/LongWork.h"
#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "app/PictureFileChoice.h"
#include "core/Errors.h"
#include "core/MessageText.h"
#include "engine/DiagramExport.h"
#include "pictures/PictureLoader.h"
#include "plot/Mapping.h"
#include "windows/Dialogs.h"

namespace veltrana {

void TForm1::SaveDiagram1Click() {
  Command([this] {
    // Only what Open Diagram reads back: the picture's own pixels.
    const auto target =
        ChoosePictureTarget(this, PictureUse::SaveDiagram, QStringLiteral("Save Diagram"), PictureFileProposal);
    if (target) SavePixels(Image1->Picture(), target->Format, QFile::encodeName(target->Path).toStdString());
  });
}

void TForm1::OpenDiagram1Click() {
  Command([this] {
    const auto name = Dialogs().OpenFileName(this, kPictureFileFilter, QString());
    if (!name) return;
    // A picture that fails to load leaves the cleared one behind.
    Image1->Drawing.reset();
    ClearImage(Image1->Canvas());
    // A metafile is drawn by a helper process; the window answers while it waits.
    LongWork work(this, Progress, QStringLiteral("Drawing the picture..."));
    try {
      Image1->Assign(LoadPicture(*name, &work));
    } catch (Error& e) {
      // Every fault of the loader concerns the file.
      e.Prefix(EscapeForMessage(QFileInfo(*name).fileName().toStdString()) + ": ");
      throw;
    }
  });
}

}  // namespace veltrana
