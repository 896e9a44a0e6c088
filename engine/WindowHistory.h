// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Undo and Redo of the main window: the states before the commands that changed the diagram or
// the view, at most a bounded number of them, the oldest forgotten first.
#include <cstddef>
#include <deque>
#include <optional>

#include "engine/WindowState.h"

namespace veltrana {

class WindowHistory {
 public:
  // The most states kept to go back to.
  static constexpr std::size_t kMaxSteps = 100;

  // A run of changes of one kind (the moves of a drag, of a slider) is one step: a record with
  // the kind of the step before it adds nothing. Kind 0 never merges.
  enum Kind : int { Single = 0, PanDrag = 1, SliderMoves = 2 };

  // Remembers `before` as the state a command left, when `after` differs from it or the command
  // ended the trace; a new step forgets what could be redone.
  void Record(const WindowState& before, const WindowState& after, Kind kind = Single);

  // The state before the last step, given the state shown now (which Redo then gives back);
  // nothing when there is no step to undo.
  std::optional<WindowState> Undo(const WindowState& now);
  // The state the last Undo left, given the state shown now; nothing when there is none.
  std::optional<WindowState> Redo(const WindowState& now);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  std::size_t UndoSteps() const { return undo_.size(); }
  // Ends a run of one kind: the next record of that kind is a step of its own.
  void EndRun() { lastKind_ = Single; }

 private:
  std::deque<WindowState> undo_, redo_;
  int lastKind_ = Single;
};

}  // namespace veltrana
