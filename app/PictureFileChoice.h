// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The file a picture is saved to, chosen in the save dialog of Save Diagram or Export Diagram, and
// the format it is written in: the name says what it holds, as for render's -o.
#include <QString>
#include <optional>

#include "core/PictureFormats.h"

class QWidget;

namespace veltrana {

struct PictureTarget {
  QString Path;
  PictureFormat Format;
};

// The format of the name and filter chosen. A name whose extension names a format is written in
// it when the command writes it (`use`) and refused otherwise, with a message that names the file
// and the formats the command writes; any other name gets the extension of the chosen filter's
// format. `command` is the command's name in the message ("Save Diagram").
PictureTarget PictureTargetOf(const QString& path, int filter, PictureUse use, const QString& command);

// The save dialog of the use's formats, proposing `proposal`, and the target of its answer;
// nothing when the user cancelled, also when a name given its extension is that of a file that
// exists and the user does not replace it.
std::optional<PictureTarget> ChoosePictureTarget(QWidget* parent, PictureUse use, const QString& command,
                                                 const QString& proposal);

// A use's filter for the file dialogs (core/PictureFormats.h DialogFilter).
QString PictureDialogFilter(PictureUse use);

}  // namespace veltrana
