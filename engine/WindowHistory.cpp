// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/WindowHistory.h"

namespace veltrana {

void WindowHistory::Record(const WindowState& before, const WindowState& after, Kind kind) {
  // The trace moves outside the commands and is no step; a command that ends it is one, so that
  // Undo brings the cross back.
  const bool traceEnded = before.Trace && !after.Trace;
  if (!traceEnded && SameWindow(before, after)) return;
  const bool merges = kind != Single && kind == lastKind_ && !undo_.empty();
  lastKind_ = kind;
  redo_.clear();
  if (merges) return;  // the run's first state is the one to go back to
  undo_.push_back(before);
  if (undo_.size() > kMaxSteps) undo_.pop_front();
}

std::optional<WindowState> WindowHistory::Undo(const WindowState& now) {
  lastKind_ = Single;
  if (undo_.empty()) return std::nullopt;
  WindowState back = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back(now);
  return back;
}

std::optional<WindowState> WindowHistory::Redo(const WindowState& now) {
  lastKind_ = Single;
  if (redo_.empty()) return std::nullopt;
  WindowState forward = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back(now);
  if (undo_.size() > kMaxSteps) undo_.pop_front();
  return forward;
}

}  // namespace veltrana
