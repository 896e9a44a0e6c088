// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The shared frame of the main-window test cases: each case runs in a new temporary folder (the
// program writes its start-up files into the current one), from the default working parameters,
// with scripted dialogs and recorded errors; the main window is made by the case or by
// StartCaseWithWindow.
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "app/MainWindow.h"
#include "engine/Parameters.h"
#include "tests/support/ScriptedDialogs.h"

namespace veltrana::test {

class MainWindowCase : public QObject {
 protected:
  // False when the temporary folder cannot be made or entered.
  [[nodiscard]] bool StartCase() {
    dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid() || !QDir::setCurrent(dir->path())) return false;
    Params() = DefaultParameters();
    dialogs = std::make_unique<ScriptedDialogs>();
    errors = std::make_unique<RecordedErrors>();
    return true;
  }
  // Also makes and shows the main window; false when its start reports an error.
  [[nodiscard]] bool StartCaseWithWindow() {
    if (!StartCase()) return false;
    form = std::make_unique<TForm1>();
    form->show();
    return errors->messages.isEmpty();
  }
  void EndCase() {
    form.reset();
    errors.reset();
    dialogs.reset();
    QDir::setCurrent(home);
    dir.reset();
  }

  QString home = QDir::currentPath();
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<ScriptedDialogs> dialogs;
  std::unique_ptr<RecordedErrors> errors;
  std::unique_ptr<TForm1> form;
};

}  // namespace veltrana::test
