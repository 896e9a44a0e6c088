// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/FileCommandNames.h"

namespace veltrana {

// Supplies the file dialogs' filters and default names, and reads a sample file's page back from
// its name.
const QString kSampleFileFilter =
    QStringLiteral("All|*.*|Text files (*.txt)|*.txt|Real number files (*.rlt)|*.rlt");
const QString kPictureFileFilter = QStringLiteral(
    "All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
    "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
const QString kDefaultPictureFile = QStringLiteral("FNC001.bmp");

QString DefaultSampleFile(Page page) {
  return page == Page::XY ? QStringLiteral("FN1001.rlt") : QStringLiteral("FN2001.rlt");
}

Page PageFromFileName(const QString& fullName) {
  if (fullName.size() < 8) return Page::XY;
  // Counting from the end ignores any folder in front: "FN2001.rlt" has 10 characters, so index 2
  // is read, the "2".
  return fullName.at(fullName.size() - 8) == QLatin1Char('2') ? Page::XYZ : Page::XY;
}

}  // namespace veltrana
