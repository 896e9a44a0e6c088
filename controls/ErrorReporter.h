// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one way errors are shown. Every Qt handler that runs program code goes through Guarded, so no
// exception crosses the event loop; the application installs its error box (windows/ErrorBox.h)
// as the handler at start.
#include <functional>
#include <string>

namespace veltrana {

using ErrorHandler = std::function<void(const std::string& message)>;

// Replaces the handler; an empty one restores the default, which writes the message to stderr.
void SetErrorHandler(ErrorHandler handler);
// Shows a message through the handler.
void ReportError(const std::string& message);
// Runs the command; an escaping exception is reported with its message and swallowed.
// Returns false when the command failed.
bool Guarded(const std::function<void()>& command);

}  // namespace veltrana
