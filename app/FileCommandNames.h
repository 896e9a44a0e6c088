// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The file names and filters of the main window's file commands.
#include <QString>

#include "core/NumberTypes.h"

namespace veltrana {

extern const QString kSampleFileFilter;
// Open Data's: every file first, then the usual names of text files of columns.
extern const QString kDataFileFilter;
// Open Diagram's: every format it reads that a dialog lists, "All" of them first.
extern const QString kPictureFileFilter;
extern const QString kDefaultPictureFile;

// "FN1001.rlt" for page "XY", "FN2001.rlt" for page "XYZ".
QString DefaultSampleFile(Page page);

// The layout of a sample file told from its name: "XYZ" when the eighth character from the end of
// the full name is "2" (the digit after "FN" in the program's own names), otherwise "XY".
Page PageFromFileName(const QString& fullName);

}  // namespace veltrana
