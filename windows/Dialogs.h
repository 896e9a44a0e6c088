// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// File dialogs and the save question, behind one small interface so that tests can answer them
// without a modal window. Filters are written in the pipe form "Name|patterns|Name|patterns".
#include <QString>
#include <optional>

#include "windows/DataColumnsDialog.h"

class QPrinter;
class QWidget;

namespace veltrana {

class DialogService {
 public:
  enum class Answer { Yes, No, Cancel };
  virtual ~DialogService() = default;
  // The chosen path, or nothing when the user cancelled. Dialogs start in the current directory
  // and add no extension to a name typed without one; the save dialog asks before it chooses a
  // file that exists (AskYesNo with ReplaceQuestion). These and FormulaText are the real dialogs unless overridden.
  virtual std::optional<QString> OpenFileName(QWidget* parent, const QString& pipeFilter,
                                              const QString& proposedName);
  virtual std::optional<QString> SaveFileName(QWidget* parent, const QString& pipeFilter,
                                              const QString& proposedName);
  // The chosen path and the position of the filter that was selected when it was chosen (0 for
  // the first). Services that cannot tell report the first filter.
  struct SaveChoice {
    QString Path;
    int Filter = 0;
  };
  virtual std::optional<SaveChoice> SaveFileNameAndFilter(QWidget* parent, const QString& pipeFilter,
                                                          const QString& proposedName);
  // A warning box with Yes, No and Cancel.
  virtual Answer AskYesNoCancel(QWidget* parent, const QString& text) = 0;
  // A warning box with Yes and No, No the default: true for Yes.
  virtual bool AskYesNo(QWidget* parent, const QString& text);
  // The formula typed into a small dialog that shows `current` after its prefix ("Y=" or "Z="),
  // with the caret before character caretColumn (counted from 1; 0 puts it at the end); nothing
  // when the user cancelled.
  virtual std::optional<QString> FormulaText(QWidget* parent, const QString& prefix, const QString& current,
                                             int caretColumn = 0);
  // Open Data's columns and error bars, starting from `proposal`; nothing when the user cancelled.
  virtual std::optional<DataChoice> DataColumnsChoice(QWidget* parent, const DataChoice& proposal);
  // How a diagram goes on paper: as wide as the printable area (the default), or at the screen's
  // true size, smaller only where that would not fit.
  enum class PrintSize { FitWidth, TrueSize };
  // The platform's print dialog for printer, with the choice of the size (size holds the
  // proposal and gets the choice); false when the user cancelled. A file to print to is proposed
  // in the current directory.
  virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer, PrintSize& size);
};

// The installed service; the real dialogs unless a test installed another.
DialogService& Dialogs();
// Installs a service (not owned); nullptr restores the real dialogs.
void SetDialogs(DialogService* service);
// "All|*.*|Text files (*.txt)|*.txt" to Qt's "All (*);;Text files (*.txt)": "*.*" lists every
// file, names without an extension too.
QString ToQtFilter(const QString& pipeFilter);
// The question the save dialog asks before it replaces the file at path.
QString ReplaceQuestion(const QString& path);

}  // namespace veltrana
