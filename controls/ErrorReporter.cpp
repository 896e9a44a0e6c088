// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/ErrorReporter.h"

#include <cstdio>
#include <exception>

#include "core/MessageText.h"
#include "core/WorkProgress.h"

namespace veltrana {

namespace {
// Before the application installs its error box (and in a test that captures nothing) a message
// still reaches someone.
void WriteToStandardError(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }

ErrorHandler& Handler() {
  static ErrorHandler handler = WriteToStandardError;
  return handler;
}
}  // namespace

void SetErrorHandler(ErrorHandler handler) { Handler() = handler ? std::move(handler) : WriteToStandardError; }

// What a message quotes from input (a file name, a formula) is shown escaped, so that the box holds
// the one line of the message; the message's own words pass unchanged.
void ReportError(const std::string& message) { Handler()(EscapeForMessage(message)); }

bool Guarded(const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const WorkCancelled&) {
    // The user stopped the work: nothing to report.
  } catch (const std::exception& e) {
    ReportError(e.what());
  } catch (...) {
    ReportError("Unknown error");
  }
  return false;
}

}  // namespace veltrana
