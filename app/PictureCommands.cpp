// SPDX-License-Identifier: GPL-2.0-or-later
// Save Diagram and Open Diagram of the Diagram menu.
#include "app/FileCommandNames.h"
#include "app/LongWork.h"
#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "engine/PictureSaver.h"
#include "pictures/PictureLoader.h"
#include "plot/Mapping.h"
#include "windows/Dialogs.h"

namespace veltrana {

void TForm1::SaveDiagram1Click() {
  Command([this] {
    const auto name = Dialogs().SaveFileName(this, kPictureFileFilter, PictureFileProposal);
    if (name) SaveBitmap(Image1->Picture(), *name);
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
    Image1->Assign(LoadPicture(*name, &work));
  });
}

}  // namespace veltrana
