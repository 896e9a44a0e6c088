#pragma once
// The one place that shows errors. Every Qt handler that runs program code goes through Guarded,
// so no exception crosses the event loop; the application installs the error box as the handler.
#include <functional>
#include <string>

namespace veltrana {

using ErrorHandler = std::function<void(const std::string& message)>;

// Replaces the handler; an empty one restores the default error box.
void SetErrorHandler(ErrorHandler handler);
// Shows a message through the handler.
void ReportError(const std::string& message);
// Runs the command; an escaping exception is reported with its message and swallowed.
// Returns false when the command failed.
bool Guarded(const std::function<void()>& command);

}  // namespace veltrana
