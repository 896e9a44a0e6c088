// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/FileCommandNames.h"

#include "core/PictureFormats.h"

namespace veltrana {

// Holds the dialog filters and default names, and lets one digit of a sample file's name carry its
// page: DefaultSampleFile puts it there and PageFromFileName reads it back.
const QString kSampleFileFilter =
    QStringLiteral("All|*.*|Text files (*.txt)|*.txt|Real number files (*.rlt)|*.rlt");
const QString kDataFileFilter =
    QStringLiteral("Data files (*.txt;*.dat;*.csv;*.tsv)|*.txt;*.dat;*.csv;*.tsv|All|*.*");
const QString kPictureFileFilter = QString::fromStdString(DialogFilter(PictureUse::OpenDiagram));
const QString kDefaultPictureFile = QStringLiteral("FNC001.bmp");

QString DefaultSampleFile(Page page) {
  return page == Page::XY ? QStringLiteral("FN1001.rlt") : QStringLiteral("FN2001.rlt");
}

// "FN2001.rlt" has 10 characters, so index 2 is read, the '2', giving XYZ. Below 8 characters the
// index would be negative, so XY is returned first.
Page PageFromFileName(const QString& fullName) {
  if (fullName.size() < 8) return Page::XY;
  return fullName.at(fullName.size() - 8) == QLatin1Char('2') ? Page::XYZ : Page::XY;
}

}  // namespace veltrana
