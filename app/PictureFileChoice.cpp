// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/PictureFileChoice.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "core/Errors.h"
#include "core/MessageText.h"
#include "windows/Dialogs.h"

namespace veltrana {

// Turns the save dialog's answer into a path and a picture format. ChoosePictureTarget asks the
// user and passes the answer to PictureTargetOf, which lets a known extension decide and falls
// back on the chosen filter. Its refusal leaves as a RefusedError through ChoosePictureTarget,
// before any question about replacing a file.
PictureTarget PictureTargetOf(const QString& path, int filter, PictureUse use, const QString& command) {
  const std::string name = QFileInfo(path).fileName().toStdString();
  if (const PictureFormatRow* named = PictureFormatOfName(name)) {
    if (!Serves(*named, use))
      throw RefusedError(EscapeForMessage(name) + ": " + command.toStdString() + " writes " +
                         ExtensionsInWords(use, "or") + ", not ." + EscapeForMessage(NameExtension(name)));
    return {path, named->Format};
  }
  const std::vector<const PictureFormatRow*> offered = DialogFormats(use);
  // The filter is a position in the list of offered formats, so both must keep the same order.
  // Out-of-range positions are pulled in: of three formats, -1 gives the first and 7 the last. The
  // list must not be empty.
  const PictureFormatRow& chosen = *offered[std::clamp(filter, 0, static_cast<int>(offered.size()) - 1)];
  // The extension is added, not exchanged: a name such as "run.5", if .5 names no format, keeps
  // its .5 before the new extension.
  return {path + QLatin1Char('.') + QString::fromLatin1(chosen.Extensions.front()), chosen.Format};
}

std::optional<PictureTarget> ChoosePictureTarget(QWidget* parent, PictureUse use, const QString& command,
                                                 const QString& proposal) {
  const auto choice = Dialogs().SaveFileNameAndFilter(parent, PictureDialogFilter(use), proposal);
  if (!choice) return std::nullopt;
  PictureTarget target = PictureTargetOf(choice->Path, choice->Filter, use, command);
  // The dialog asked about the name as typed; the name with its extension may be another file.
  if (target.Path != choice->Path && QFileInfo::exists(target.Path) &&
      !Dialogs().AskYesNo(parent, ReplaceQuestion(target.Path)))
    return std::nullopt;
  return target;
}

QString PictureDialogFilter(PictureUse use) { return QString::fromStdString(DialogFilter(use)); }

}  // namespace veltrana
