// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The application's error box: the message under the application's name, with an OK button, over
// the window that is active. The application installs it as the error handler at start.
#include <string>

namespace veltrana {

void ShowErrorBox(const std::string& message);

}  // namespace veltrana
