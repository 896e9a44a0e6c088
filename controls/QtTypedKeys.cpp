// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/QtTypedKeys.h"

#include <QPointer>
#include <string>

#include "controls/ErrorReporter.h"
#include "controls/KeyFilter.h"

namespace veltrana {

namespace {

// The characters a key press types; empty for keys that type nothing.
std::u32string TypedCharacters(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Both Enter keys become the one character 13, whatever text the event carries.
      return std::u32string(1, kEnterKey);
    case Qt::Key_Backspace:
      return std::u32string(1, kBackspaceKey);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
      return {};
    default:
      break;
  }
  // toUcs4 joins surrogate pairs, so each element is one whole character for the hook.
  const QList<uint> ucs4 = e.text().toUcs4();
  return std::u32string(ucs4.begin(), ucs4.end());
}

int KeyCodeOf(char32_t ch) {
  // Qt's letter key codes equal the upper-case characters, so 'a' maps to the code of 'A'.
  if (ch >= U'a' && ch <= U'z') return int(ch - U'a' + U'A');
  if (ch >= 0x20 && ch < 0x7F) return int(ch);
  return Qt::Key_unknown;
}

}  // namespace

bool IsClipboardKey(const QKeyEvent& event) {
  return event.matches(QKeySequence::Copy) || event.matches(QKeySequence::Cut) ||
         event.matches(QKeySequence::Paste) || event.matches(QKeySequence::SelectAll);
}

KeyVerdict FilterKeyPress(QObject* receiver, QKeyEvent* event, const KeyHook& hook,
                          const std::function<void(QKeyEvent*)>& deliver) {
  // The edit commands type nothing: they act as the context menu's commands do.
  if (IsClipboardKey(*event)) return KeyVerdict::PassOriginal;
  const std::u32string typed = TypedCharacters(*event);
  if (typed.empty()) return KeyVerdict::PassOriginal;
  // Alt and a letter is a mnemonic, not typing, also where no control answers it; Ctrl with Alt
  // still types, as AltGr does on some desktops.
  const Qt::KeyboardModifiers mods = event->modifiers();
  if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) {
    event->ignore();
    return KeyVerdict::Handled;
  }

  QPointer<QObject> alive(receiver);
  const auto pass = [&](char32_t typedCh, char32_t out) {
    const int key = out == typedCh ? event->key() : KeyCodeOf(out);
    QKeyEvent copy(event->type(), key, event->modifiers(), QString::fromUcs4(&out, 1), event->isAutoRepeat());
    deliver(&copy);
    event->setAccepted(copy.isAccepted());
  };
  if (typed.size() == 1) {
    std::optional<char32_t> out;
    const bool ok = Guarded([&] { out = hook(typed[0]); });
    if (ok && out == typed[0]) return KeyVerdict::PassOriginal;
    event->accept();
    if (ok && out && alive) pass(typed[0], *out);
    return KeyVerdict::Handled;
  }
  // Several characters in one press (key compression): each one is filtered on its own.
  event->accept();
  for (char32_t ch : typed) {
    std::optional<char32_t> out;
    if (alive && Guarded([&] { out = hook(ch); }) && out && alive) pass(ch, *out);
  }
  return KeyVerdict::Handled;
}

}  // namespace veltrana
