// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The key hook of the real-number controls on the Qt side: which key presses are typed
// characters, and how the logic's verdict (pass, replace, discard) is applied to a key press.
#include <QKeyEvent>
#include <QObject>
#include <functional>
#include <optional>

namespace veltrana {

// Hook: the character to pass on, or nothing to discard it; may throw.
using KeyHook = std::function<std::optional<char32_t>(char32_t)>;

enum class KeyVerdict {
  PassOriginal,  // let the key press go on unchanged
  Handled,       // discarded, or its replacements were delivered through `deliver`
};

// Copy, Cut, Paste and Select All by their usual keys (Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+A and the
// platform's others). They are edit commands, not typed characters: the hook never sees them.
bool IsClipboardKey(const QKeyEvent& event);

// Runs the hook over each typed character of the key press under Guarded, so a failure is
// reported and only loses that character. Keys that carry no typed character (arrows, function
// keys), the navigation keys Qt reports with text (Tab, Escape, Delete) and the clipboard keys are
// passed untouched.
// `receiver` is watched: if it is destroyed while an error is shown, nothing more is delivered.
KeyVerdict FilterKeyPress(QObject* receiver, QKeyEvent* event, const KeyHook& hook,
                          const std::function<void(QKeyEvent*)>& deliver);

}  // namespace veltrana
