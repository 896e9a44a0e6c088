// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/StartFile.h"

#include <QTimer>
#include <filesystem>
#include <system_error>

#include "app/MainWindow.h"

namespace veltrana {

std::optional<std::string> StartFile(int argc, char** argv) {
  if (argc < 2 || argv[1] == nullptr || argv[1][0] == '\0') return std::nullopt;
  const std::filesystem::path name(argv[1]);
  // The dialog hands Open File a full path, and the page is told from the full name.
  std::error_code failed;
  const std::filesystem::path full = std::filesystem::absolute(name, failed);
  return failed ? name.string() : full.string();
}

void OpenWhenStarted(TForm1& form, const std::string& fileName) {
  QTimer::singleShot(0, &form, [&form, fileName] { form.OpenStartFile(fileName); });
}

}  // namespace veltrana
